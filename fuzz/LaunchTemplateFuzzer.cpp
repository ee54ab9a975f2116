// An opener's launch template and a folder's path, split at the first NUL: a launch URL is a
// valid URL with a scheme, the path in it only percent-encoded, and its shape the same
// whatever the path is: the path can add no query, fragment, scheme or placeholder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.hpp"
#include "core/OpenerCatalog.hpp"
#include "openers/OpenerService.hpp"

using namespace stackyard;

namespace {

std::string replacingAll(std::string text, std::string_view from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

bool isEncoded(std::string_view text) {
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              std::string_view("-_.!~*'()%").find(c) != std::string_view::npos))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::privateHome();  // "~" expands into the private home, never the developer's
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string launchTemplate(input.substr(0, split));
    // A path that resolves to itself: no "~", no "." or "..", no links on the way.
    std::string path = "/stackyard-fuzz-nowhere/";
    if (split < input.size())
        for (const char c : input.substr(split + 1))
            if (c != '\0' && c != '/') path += c;
    if (path.back() == '.' || path.back() == '/') path += '_';
    const std::string plain = "/stackyard-fuzz-nowhere/x";

    const std::string encoded = OpenerService::percentEncodedPath(path);
    if (!isEncoded(encoded)) std::abort();
    (void)isValidURL(launchTemplate);

    const auto url = OpenerService::launchURL(launchTemplate, path);
    const auto plainURL = OpenerService::launchURL(launchTemplate, plain);
    if (url.has_value() != plainURL.has_value()) std::abort();
    if (!url) return 0;
    if (!isValidURL(*url) || url->find(':') == std::string::npos) std::abort();
    // The template's own text decides the URL's shape; the path is text in its places.
    std::string filled = replacingAll(launchTemplate, "{physicalPath}", "\x01");
    filled = replacingAll(std::move(filled), "{path}", "\x01");
    if (replacingAll(filled, "\x01", encoded) != *url) std::abort();
    if (replacingAll(filled, "\x01", OpenerService::percentEncodedPath(plain)) != *plainURL) std::abort();
    return 0;
}
