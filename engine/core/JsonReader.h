// engine/core/JsonReader.h — reading stored records and content member by member.
//
// Stored text and content files are outside input. A reader never throws and never
// aborts: text that is not JSON is refused as a whole (Ok() false, Error() says why),
// and inside a good document every member that is missing keeps the caller's value
// silently, while one that is there but unusable (wrong type, not an integer, out of
// range, too large for a float) keeps it too and adds a line to Problems(), such as
// "statues.Money: expected a number, found a string". The caller's values are its
// defaults, so a record reads like this:
//
//     JsonReader r = JsonReader::Parse(text);
//     if (!r.Ok()) return Refuse(r.Error());
//     r.Read("TimeMulti", data.TimeMulti);
//     r.Object("_cTime", [&](JsonReader& t) { t.Read("_days", data._cTime._days); });
//     r.Array("itemsSaveList", data.itemsSaveList, [](JsonReader& e, ItemSaveData& item) {
//         e.Read("id", item.id);
//         e.Read("type", item.type, ItemType::first, ItemType::last);
//     });
//     r.Array("weatherList", data.weatherList, [](JsonReader& e, WeatherType& w) {
//         e.Value(w, WeatherType::sunny, WeatherType::rainy);
//     });
//
// Arrays are replaced whole, one element per JSON element, each starting from the
// element default; a bad element keeps that default (and its place in the list).
// Enumerations are stored as integers and must lie within the range given. Unknown
// members are ignored.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    // Parses `text`, which must be a JSON object.
    static JsonReader Parse(std::string_view text);
    // Reads a value parsed elsewhere; it must outlive the reader.
    explicit JsonReader(const nlohmann::json& value);

    JsonReader(JsonReader&&) noexcept = default;
    JsonReader& operator=(JsonReader&&) noexcept = default;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    ~JsonReader() = default;

    // False when the text was refused; every read then keeps its default.
    bool Ok() const { return node_ != nullptr; }
    const std::string& Error() const { return shared_->error; }
    // Problems found so far anywhere in the document, in reading order.
    const std::vector<std::string>& Problems() const { return shared_->problems; }
    // Where this reader stands: "" at the top, "statues", "itemsSaveList[2]"...
    const std::string& Path() const { return path_; }
    // The value this reader stands on (null when refused).
    const nlohmann::json& Json() const;

    bool Has(std::string_view key) const;

    // Each returns true when it assigned `out`.
    bool Read(std::string_view key, int& out) { return Take(Member(key), key, out); }
    bool Read(std::string_view key, int& out, int min, int max);
    bool Read(std::string_view key, float& out) { return Take(Member(key), key, out); }
    bool Read(std::string_view key, float& out, float min, float max);
    bool Read(std::string_view key, double& out) { return Take(Member(key), key, out); }
    bool Read(std::string_view key, bool& out) { return Take(Member(key), key, out); }
    bool Read(std::string_view key, std::string& out) { return Take(Member(key), key, out); }
    template <class E>
        requires std::is_enum_v<E>
    bool Read(std::string_view key, E& out, E first, E last) {
        int value = 0;
        if (!TakeInt(Member(key), key, value, static_cast<int>(first), static_cast<int>(last))) {
            return false;
        }
        out = static_cast<E>(value);
        return true;
    }

    // The same reads for the value the reader stands on: array elements that are plain
    // values rather than objects.
    bool Value(int& out) { return Take(node_, {}, out); }
    bool Value(int& out, int min, int max) { return TakeInt(node_, {}, out, min, max); }
    bool Value(float& out) { return Take(node_, {}, out); }
    bool Value(float& out, float min, float max) { return TakeFloat(node_, {}, out, min, max); }
    bool Value(double& out) { return Take(node_, {}, out); }
    bool Value(bool& out) { return Take(node_, {}, out); }
    bool Value(std::string& out) { return Take(node_, {}, out); }
    template <class E>
        requires std::is_enum_v<E>
    bool Value(E& out, E first, E last) {
        int value = 0;
        if (!TakeInt(node_, {}, value, static_cast<int>(first), static_cast<int>(last))) return false;
        out = static_cast<E>(value);
        return true;
    }

    // Calls fn(JsonReader&) on the member when it is an object; returns whether it did.
    template <class Fn>
        requires std::is_invocable_v<Fn&, JsonReader&>
    bool Object(std::string_view key, Fn&& fn) {
        const nlohmann::json* const member = Member(key);
        if (!member) return false;
        if (!member->is_object()) {
            Expected(key, "an object", *member);
            return false;
        }
        JsonReader sub(shared_, member, ChildPath(key));
        fn(sub);
        return true;
    }

    // Replaces `out` with one element per array element, each read by fn(reader, element)
    // from `elementDefault`. Leaves `out` alone when the member is missing or no array.
    template <class T, class Fn>
        requires std::is_invocable_v<Fn&, JsonReader&, T&>
    bool Array(std::string_view key, std::vector<T>& out, Fn&& fn,
               const std::type_identity_t<T>& elementDefault = T{}) {
        const nlohmann::json* const member = ArrayMember(key);
        if (!member) return false;
        std::vector<T> items;
        items.reserve(member->size());
        const std::string base = ChildPath(key);
        for (std::size_t i = 0; i < member->size(); ++i) {
            T item = elementDefault;
            JsonReader element(shared_, &(*member)[i], base + "[" + std::to_string(i) + "]");
            fn(element, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }

    // Arrays of plain numbers, booleans or strings.
    template <class T>
        requires(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                 std::is_same_v<T, double> || std::is_same_v<T, bool> ||
                 std::is_same_v<T, std::string>)
    bool Array(std::string_view key, std::vector<T>& out,
               const std::type_identity_t<T>& elementDefault = T{}) {
        return Array(key, out, [](JsonReader& e, T& v) { e.Value(v); }, elementDefault);
    }

private:
    struct Shared {
        nlohmann::json document;
        std::string error;
        std::vector<std::string> problems;
    };

    JsonReader(Shared* shared, const nlohmann::json* node, std::string path)
        : shared_(shared), node_(node), path_(std::move(path)) {}

    // The member, or null when it is missing (or this reader stands on no object, which
    // is reported once).
    const nlohmann::json* Member(std::string_view key);
    const nlohmann::json* ArrayMember(std::string_view key);
    std::string ChildPath(std::string_view key) const;

    bool Take(const nlohmann::json* value, std::string_view key, int& out);
    bool Take(const nlohmann::json* value, std::string_view key, float& out);
    bool Take(const nlohmann::json* value, std::string_view key, double& out);
    bool Take(const nlohmann::json* value, std::string_view key, bool& out);
    bool Take(const nlohmann::json* value, std::string_view key, std::string& out);
    bool TakeInt(const nlohmann::json* value, std::string_view key, int& out, int min, int max);
    bool TakeFloat(const nlohmann::json* value, std::string_view key, float& out, float min,
                   float max);

    void Expected(std::string_view key, std::string_view what, const nlohmann::json& found);
    void Report(std::string_view key, std::string_view text);

    std::unique_ptr<Shared> owned_;  // only the top reader owns the document
    Shared* shared_ = nullptr;
    const nlohmann::json* node_ = nullptr;
    std::string path_;
    bool reportedNotObject_ = false;
};

}  // namespace engine
