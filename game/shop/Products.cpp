/*
 * Builds the shop's Korean texts from a product's fields; the bought phrase reuses the medal text,
 * so both write an amount alike.
 */
#include "game/shop/Products.h"

#include "engine/ui/NumberFormat.h"

namespace game::shop {

std::string medalsText(const Product& product) {
    if (product.medals == 0) return "";
    return "메달 " + engine::formatNumber(product.medals, "#,###") + "개";
}

std::string boughtPhrase(const Product& product) {
    std::string what = product.removesAds ? "하단 광고제거" : "";
    // The plus needs both parts: pack A gives "(하단 광고제거+메달 55,000개)".
    if (product.medals != 0) what += (what.empty() ? "" : "+") + medalsText(product);
    std::string phrase(product.name);
    if (!what.empty()) phrase += "(" + what + ")";
    return phrase + std::string(product.particle);
}

}  // namespace game::shop
