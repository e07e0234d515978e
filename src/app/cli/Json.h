#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tovex::cli {

// A JSON value for the tool's machine-readable output. Objects keep the order
// in which keys were set; strings are UTF-8.
class Json {
public:
    Json() = default; // null
    Json(bool b) : v_(b) {}
    Json(int i) : v_(static_cast<long long>(i)) {}
    Json(long long i) : v_(i) {}
    Json(double d) : v_(d) {}
    Json(const char* s) : v_(std::string(s)) {}
    Json(std::string s) : v_(std::move(s)) {}

    static Json object();
    static Json array();

    Json& set(const std::string& key, Json value); // on an object
    Json& push(Json value);                         // on an array

    // Compact one-line text, or indented with `indent` spaces per level.
    std::string dump(int indent = -1) const;

private:
    struct Object { std::vector<std::pair<std::string, Json>> members; };
    struct Array { std::vector<Json> items; };
    std::variant<std::monostate, bool, long long, double, std::string, Object, Array> v_;

    void write(std::string& out, int indent, int level) const;
};

} // namespace tovex::cli
