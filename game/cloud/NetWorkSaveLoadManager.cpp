/*
 * Turns a save or load request into a form POST to HOST and passes the answer to one of two
 * callbacks. Save and Load differ only in path and second field; post awaits the reply for both.
 */
#include "game/cloud/NetWorkSaveLoadManager.h"

namespace game::Util {

engine::Routine NetWorkSaveLoadManager::Save(std::string data, Success success, Failure failure) {
    return post("/Save", {{"package", runtime_.applicationId()}, {"data", std::move(data)}}, std::move(success),
                std::move(failure));
}

engine::Routine NetWorkSaveLoadManager::Load(std::string key, Success success, Failure failure) {
    return post("/Load", {{"package", runtime_.applicationId()}, {"key", std::move(key)}}, std::move(success),
                std::move(failure));
}

// The arguments come by value because the coroutine is suspended during the request and must own
// them until it resumes.
engine::Routine NetWorkSaveLoadManager::post(std::string path, engine::FormFields form, Success success,
                                             Failure failure) {
    const engine::HttpResponse response = co_await runtime_.service<engine::HttpClient>().postForm(HOST + path, form);
    if (response.isSuccess())
        success(response.body);
    else
        failure({response.isHttpError() ? response.status : 0, response.retryAfterSeconds});
}

}  // namespace game::Util
