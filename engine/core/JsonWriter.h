// engine/core/JsonWriter.h — writing records as JSON, members in the order written.
//
// The mirror of JsonReader: the same names read back what was written.
//
//     JsonWriter w;
//     w.Write("IsSaved", true);
//     w.Object("_cTime", [&](JsonWriter& t) { t.Write("_days", time._days); });
//     w.Array("itemsSaveList", items, [](JsonWriter& e, const ItemSaveData& item) {
//         e.Write("id", item.id);
//     });
//     w.Array("weatherList", weatherList);   // enumerations become integers
//     store.SetString(key, w.Text());
//
// Floats are written as the shortest decimal that reads back as the same float (0.1,
// not 0.100000001490116). JSON cannot hold NaN or infinity: they are written as null,
// which a reader treats as a wrong-typed member and so falls back to its default.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonWriter {
public:
    // Starts an empty object.
    JsonWriter() : root_(nlohmann::ordered_json::object()), node_(&root_) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void Write(std::string_view key, int value) { Member(key) = value; }
    void Write(std::string_view key, float value) { Member(key) = Number(value); }
    void Write(std::string_view key, double value) { Member(key) = value; }
    void Write(std::string_view key, bool value) { Member(key) = value; }
    void Write(std::string_view key, std::string_view value) { Member(key) = std::string(value); }
    void Write(std::string_view key, const char* value) { Write(key, std::string_view(value)); }
    void Write(std::string_view key, const std::string& value) { Member(key) = value; }
    // A member written as a JSON value made elsewhere (its object members keep their
    // order of insertion as nlohmann::json gives them).
    void WriteJson(std::string_view key, const nlohmann::json& value) {
        Member(key) = nlohmann::ordered_json::parse(value.dump());
    }
    template <class E>
        requires std::is_enum_v<E>
    void Write(std::string_view key, E value) {
        Member(key) = static_cast<int>(value);
    }

    // Sets the value this writer stands on: array elements that are plain values.
    void Value(int value) { *node_ = value; }
    void Value(float value) { *node_ = Number(value); }
    void Value(double value) { *node_ = value; }
    void Value(bool value) { *node_ = value; }
    void Value(std::string_view value) { *node_ = std::string(value); }
    void Value(const char* value) { Value(std::string_view(value)); }
    template <class E>
        requires std::is_enum_v<E>
    void Value(E value) {
        *node_ = static_cast<int>(value);
    }

    // The member becomes an object filled by fn(JsonWriter&).
    template <class Fn>
        requires std::is_invocable_v<Fn&, JsonWriter&>
    void Object(std::string_view key, Fn&& fn) {
        nlohmann::ordered_json child = nlohmann::ordered_json::object();
        JsonWriter sub(&child);
        fn(sub);
        Member(key) = std::move(child);
    }

    // The member becomes an array with one element per item, each written by
    // fn(JsonWriter&, const T&).
    template <class T, class Fn>
        requires std::is_invocable_v<Fn&, JsonWriter&, const T&>
    void Array(std::string_view key, const std::vector<T>& items, Fn&& fn) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const T& item : items) {
            nlohmann::ordered_json element;  // null until written; members make it an object
            JsonWriter sub(&element);
            fn(sub, item);
            array.push_back(std::move(element));
        }
        Member(key) = std::move(array);
    }

    // Arrays of plain numbers, booleans, strings or enumerations.
    template <class T>
    void Array(std::string_view key, const std::vector<T>& values) {
        Array(key, values, [](JsonWriter& e, const T& v) { e.Value(v); });
    }

    // The document as text; indent < 0 gives one line.
    std::string Text(int indent = -1) const;
    const nlohmann::ordered_json& Json() const { return *node_; }

    // The double with the fewest digits that reads back as `value`.
    static double Number(float value);

private:
    explicit JsonWriter(nlohmann::ordered_json* node) : node_(node) {}

    nlohmann::ordered_json& Member(std::string_view key);

    nlohmann::ordered_json root_;  // used by the top writer only
    nlohmann::ordered_json* node_;
};

}  // namespace engine
