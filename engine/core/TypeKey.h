#pragma once

namespace engine {

// A key per type for look-up tables: the address of a variable each type has once, so a look-up
// hashes and compares a pointer rather than the type's name as std::type_index does.
using TypeKey = const void*;

template <class T>
TypeKey typeKey() {
    static constexpr char key = 0;
    return &key;
}

}  // namespace engine
