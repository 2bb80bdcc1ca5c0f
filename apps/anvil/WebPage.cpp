/*
 * Shows a message as an element laid over the page, built with the browser's own DOM calls. A new
 * notice removes the one before it, so at most one is up. Title and text are set as plain text, so
 * any markup characters in a file name appear as they are written.
 */
#ifdef __EMSCRIPTEN__

#include "apps/anvil/WebPage.h"

#include <emscripten.h>

#include "apps/anvil/SecondCopy.h"

namespace anvil {

namespace {

// clang-format off
EM_JS(void, anvil_show_notice, (const char* title, const char* text), {
    const old = document.getElementById('anvil-notice');
    if (old) old.remove();
    const notice = document.createElement('div');
    notice.id = 'anvil-notice';
    notice.setAttribute('role', 'alert');
    notice.style.cssText = 'position:fixed;left:50%;top:50%;transform:translate(-50%,-50%);z-index:10;' +
        'box-sizing:border-box;width:min(90vw,32em);padding:1.2em 1.4em;border:3px solid #f3c95b;' +
        'border-radius:16px;background:#2b1d14;color:#f4e9d8;font:16px/1.5 "NanumSquareRound","NanumGothic",sans-serif;' +
        'white-space:pre-line;overflow-wrap:anywhere;box-shadow:0 8px 24px rgba(0,0,0,.45)';
    const heading = document.createElement('h1');
    heading.style.cssText = 'margin:0 0 .6em;font-size:1.4em;color:#ffd866';
    heading.textContent = UTF8ToString(title);
    const body = document.createElement('p');
    body.style.margin = '0';
    body.textContent = UTF8ToString(text);
    notice.append(heading, body);
    document.body.append(notice);
});
// clang-format on

}  // namespace

// The pointers need to last only for this call: the script copies both strings before it returns.
void showPageNotice(const std::string& title, const std::string& text) {
    anvil_show_notice(title.c_str(), text.c_str());
}

// Names the store file in use and tells the player, in Korean, to close the other tab and reload.
void refuseSecondTab(const engine::StoreInUse& inUse) {
    showPageNotice(kSecondCopyTitle, secondCopyText(inUse.file.string(),
                                                    "이 탭에서는 시작하지 않습니다. 다른 탭을 닫은 뒤 새로 고치세요."));
}

}  // namespace anvil

#endif
