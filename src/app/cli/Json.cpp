/*
 * Builds JSON values in memory and turns them into text. A Json holds one std::variant
 * alternative: null, bool, integer, double, string, Object or Array. object() and array() make the
 * containers, set() and push() fill them, and dump() writes the text. Object members stay in
 * insertion order, and set() on a key that is already present replaces its value in place. write()
 * recurses through nested values, and a negative indent gives compact output with no line breaks.
 */
#include "Json.h"

#include "platform/TextEncoding.h"

#include <cmath>
#include <cstdio>

namespace tovex::cli {

namespace {

// Bytes that are not UTF-8 (a stored text of other software, a value read
// from a file) become U+FFFD, so that the output is always valid JSON.
void writeString(std::string& out, const std::string& text)
{
    // Invalid text is cleaned first, so all later bytes are valid UTF-8.
    const std::string s = isValidUtf8(text) ? text : sanitizeUtf8(text);
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void newline(std::string& out, int indent, int level)
{
    // A negative indent means compact output: no line breaks and no spaces.
    if (indent < 0)
        return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent * level), ' ');
}

} // namespace

Json Json::object()
{
    Json j;
    j.v_ = Object{};
    return j;
}

Json Json::array()
{
    Json j;
    j.v_ = Array{};
    return j;
}

Json& Json::set(const std::string& key, Json value)
{
    // std::get throws std::bad_variant_access if this value is not an object. set() must only be
    // called on values made by object().
    auto& members = std::get<Object>(v_).members;
    // Keys are found by linear search. A repeated key replaces the earlier value, so each key
    // appears only once.
    for (auto& m : members) {
        if (m.first == key) {
            m.second = std::move(value);
            return *this;
        }
    }
    members.emplace_back(key, std::move(value));
    return *this;
}

Json& Json::push(Json value)
{
    // Like set(), push() throws unless the value was made by array().
    std::get<Array>(v_).items.push_back(std::move(value));
    return *this;
}

std::string Json::dump(int indent) const
{
    std::string out;
    write(out, indent, 0);
    return out;
}

void Json::write(std::string& out, int indent, int level) const
{
    if (std::holds_alternative<std::monostate>(v_)) {
        out += "null";
    } else if (auto b = std::get_if<bool>(&v_)) {
        out += *b ? "true" : "false";
    } else if (auto i = std::get_if<long long>(&v_)) {
        out += std::to_string(*i);
    } else if (auto d = std::get_if<double>(&v_)) {
        // JSON has no NaN or infinity, so these are written as null.
        if (!std::isfinite(*d)) {
            out += "null";
        } else {
            char buf[32];
            // %.10g keeps ten significant digits, e.g. 116.4 prints as 116.4 and 1.0/3 as
            // 0.3333333333.
            std::snprintf(buf, sizeof buf, "%.10g", *d);
            out += buf;
        }
    } else if (auto s = std::get_if<std::string>(&v_)) {
        writeString(out, *s);
    } else if (auto o = std::get_if<Object>(&v_)) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : o->members) {
            if (!first)
                out += ',';
            first = false;
            newline(out, indent, level + 1);
            writeString(out, key);
            // A space follows the colon only in indented output.
            out += indent < 0 ? ":" : ": ";
            value.write(out, indent, level + 1);
        }
        // An empty object prints as {} with no line break inside.
        if (!o->members.empty())
            newline(out, indent, level);
        out += '}';
    } else if (auto a = std::get_if<Array>(&v_)) {
        out += '[';
        bool first = true;
        for (const auto& item : a->items) {
            if (!first)
                out += ',';
            first = false;
            newline(out, indent, level + 1);
            item.write(out, indent, level + 1);
        }
        // An empty array prints as [] with no line break inside.
        if (!a->items.empty())
            newline(out, indent, level);
        out += ']';
    }
}

} // namespace tovex::cli
