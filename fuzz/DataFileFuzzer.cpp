// config.json and recents.json as the app and the command line read them: any bytes must
// decode or be refused with JsonError, and whatever decodes must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/ConfigStore.hpp"

using namespace stackyard;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto config = ConfigStore::decodeConfig(bytes);
        std::string encoded;
        try {
            encoded = ConfigStore::encodeConfig(config);
        } catch (const JsonError&) {
            return 0;  // a number JSON cannot hold (the writer refuses NaN); the store keeps the old file
        }
        // Text that is no UTF-8 was written with U+FFFD; read back, the file is stable from then on.
        const auto again = ConfigStore::decodeConfig(encoded);
        if (ConfigStore::encodeConfig(again) != encoded) std::abort();
    } catch (const JsonError&) {}
    try {
        const auto recents = ConfigStore::mergeDuplicateRecents(ConfigStore::decodeRecents(bytes));
        const auto encoded = ConfigStore::encodeRecents(recents);
        const auto again = ConfigStore::decodeRecents(encoded);
        if (ConfigStore::encodeRecents(again) != encoded) std::abort();
    } catch (const JsonError&) {}
    return 0;
}
