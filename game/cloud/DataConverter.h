#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/CloudRecord.h"

namespace game {

class DataManager;

// The snapshot record of a cloud save: the members of the exchange, read from the player state
// and written back to it.
struct DataConverter : protocol::CloudRecord {
    DataConverter() = default;
    // Reads every member from the player state now.
    explicit DataConverter(const DataManager& data);
    explicit DataConverter(const protocol::CloudRecord& record) : protocol::CloudRecord(record) {}

    std::string toJson() const { return protocol::toJson(*this); }
    // The record a text holds, or nothing (with the reason in `error`) when it is not a whole
    // valid record.
    static std::optional<DataConverter> fromJson(std::string_view json, std::string& error);

    // Writes the members into the player state in the order of the record.
    void writeTo(DataManager& data) const;
};

}  // namespace game
