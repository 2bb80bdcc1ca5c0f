/*
 * Opens the library with dlopen and finds its functions with dlsym, keeping only the first problem
 * met, so a later failed look-up cannot hide it.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)), soname_(soname) {
    if (!handle_) problem_ = std::string("cannot load ") + soname + ": " + dlerror();
}

void* SharedLibrary::lookUp(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found && problem_.empty()) problem_ = soname_ + " has no " + name;
    return found;
}

}  // namespace engine
