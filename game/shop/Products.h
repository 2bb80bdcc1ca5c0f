#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game::shop {

enum class Currency { Gem, Medal };

// One product of the shop: what its purchase charges and pays, and how the shop and the success
// popup name it. The purchase and the shop's rows both read it, so the price shown is the price
// charged.
struct Product {
    std::string_view name;
    uint64_t price;
    Currency currency = Currency::Gem;
    int32_t medals = 0;                // paid out with it
    bool removesAds = false;           // the bottom banner goes for good
    int boughtCode = 0;                // the success popup that names it; 0: none
    std::string_view particle = "를";  // the object particle its name takes
};

inline constexpr Product kMedals10000{"메달 무더기", 120, Currency::Gem, 10'000, false, 1};
inline constexpr Product kMedals55000{"메달 주머니", 600, Currency::Gem, 55'000, false, 2};
inline constexpr Product kMedals125000{"메달 왕 박스", 1'100, Currency::Gem, 125'000, false, 3};
inline constexpr Product kMedals270000{"메달 킹 갓 박스", 2'000, Currency::Gem, 270'000, false, 4};
inline constexpr Product kSpirit1{"대박의 정령 롯뜨", 550, Currency::Gem, 0, false, 10};
inline constexpr Product kSpirit2{"모루의 정령 루얀", 550, Currency::Gem, 0, false, 11, "을"};
inline constexpr Product kSpirit3{"활의 정령 막쓰", 550, Currency::Gem, 0, false, 12};
inline constexpr Product kSnowman{"눈사람", 1'000, Currency::Medal};
inline constexpr Product kNoAd{"NO-AD", 550, Currency::Gem, 0, true, 6};
inline constexpr Product kPackA{"NO-AD 패키지 A", 1'000, Currency::Gem, 55'000, true, 7};
inline constexpr Product kPackS{"NO-AD 패키지 S", 1'500, Currency::Gem, 125'000, true, 8};
inline constexpr Product kPackZ{"NO-AD 패키지 Z", 2'100, Currency::Gem, 270'000, true, 9};

inline constexpr std::array<const Product*, 12> kProducts{&kMedals10000, &kMedals55000, &kMedals125000, &kMedals270000,
                                                          &kSpirit1,     &kSpirit2,     &kSpirit3,      &kSnowman,
                                                          &kNoAd,        &kPackA,       &kPackS,        &kPackZ};

// The medals it pays as the shop writes them ("메달 10,000개"); empty when it pays none.
std::string medalsText(const Product& product);
// What the success popup says was bought: "메달 무더기(메달 10,000개)를".
std::string boughtPhrase(const Product& product);

}  // namespace game::shop
