#pragma once

#include <string>

namespace anvil {

// What a second copy of the game on one settings store is told before it stops: the store it found
// in use, then what becomes of the copy (a window closes, a browser tab does not start).
inline constexpr const char* kSecondCopyTitle = "이미 실행 중입니다";

inline std::string secondCopyText(const std::string& store, const std::string& outcome) {
    return "이 저장 파일로 게임이 이미 실행 중입니다:\n" + store + "\n\n" + outcome;
}

}  // namespace anvil
