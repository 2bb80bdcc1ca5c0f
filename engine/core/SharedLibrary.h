#pragma once

#include <string>
#include <type_traits>

namespace engine {

// A library loaded when it is first needed instead of by the dynamic loader at start, and its
// functions looked up by name. The library stays loaded for the rest of the process.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);

    // Sets `function` to the library's function of that name (searched in the library and those
    // it loaded), or records the problem.
    template <class Function>
    void bind(Function*& function, const char* name) {
        static_assert(std::is_function_v<Function>);
        function = reinterpret_cast<Function*>(lookUp(name));
    }

    // Why the library or one of its functions could not be had; empty when all went well.
    const std::string& problem() const { return problem_; }

private:
    void* lookUp(const char* name);

    void* handle_ = nullptr;
    std::string soname_;
    std::string problem_;
};

}  // namespace engine
