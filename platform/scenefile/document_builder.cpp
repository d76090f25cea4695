#include "document_builder.h"

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include <rapidjson/reader.h>

#include "file_chars.h"
#include "mesh_arrays.h"

namespace scenefile {

namespace {

// Where the mesh arrays are: members of an entry of "objects" and of an
// entry of its "maps" ("*" stands for an element of an array).
struct MeshArrayPlace {
    std::size_t depth;
    const char* path[5];
    MeshArrayKind kind;
};
const MeshArrayPlace kMeshArrayPlaces[] = {
    {3, {"objects", "*", "vertices"}, MeshArrayKind::Points},
    {3, {"objects", "*", "faces"}, MeshArrayKind::Faces},
    {5, {"objects", "*", "maps", "*", "vertices"}, MeshArrayKind::Points},
    {5, {"objects", "*", "maps", "*", "faces"}, MeshArrayKind::MapFaces},
};

class DocumentBuilder : public nlohmann::json_sax<json> {
public:
    // With `arrays`, the mesh arrays are taken into it instead of the tree.
    DocumentBuilder(json& root, MeshArrays* arrays) : root_(root), arrays_(arrays) {}

    bool null() override { return !capture_.Active() && Add(json(nullptr)); }
    bool boolean(bool value) override { return !capture_.Active() && Add(json(value)); }
    bool number_integer(number_integer_t value) override {
        return capture_.Active() ? capture_.Integer(value) : Add(json(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return capture_.Active() ? capture_.Unsigned(value) : Add(json(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return capture_.Active() ? capture_.Float(value) : Add(json(value));
    }
    bool string(string_t& value) override { return !capture_.Active() && Add(json(std::move(value))); }
    bool binary(binary_t& value) override { return !capture_.Active() && Add(json::binary(std::move(value))); }

    bool start_object(std::size_t) override {
        if (capture_.Active()) return false;
        Open().object = json(json::value_t::object);
        return true;
    }
    bool key(string_t& name) override {
        Frame& frame = frames_[depth_ - 1];
        // Arrays are taken only from documents without repeated members, so
        // that each one stands for the value the tree would keep.
        if (arrays_ && frame.object.contains(name)) return false;
        frame.key = std::move(name);
        return true;
    }
    bool end_object() override { return Add(std::move(Close().object)); }

    bool start_array(std::size_t) override {
        if (capture_.Active()) return capture_.StartArray();
        const MeshArrayKind kind = arrays_ ? MeshArrayHere() : MeshArrayKind::None;
        if (kind != MeshArrayKind::None) {
            capture_.Start(kind);
            return true;
        }
        Open().isArray = true;
        return true;
    }
    bool end_array() override {
        if (capture_.Active()) return EndMeshArray();
        Frame& frame = Close();
        json array(json::value_t::array);
        array.get_ref<json::array_t&>().assign(std::make_move_iterator(frame.items.begin()),
                                               std::make_move_iterator(frame.items.end()));
        frame.items.clear();
        return Add(std::move(array));
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        const auto* parseError = dynamic_cast<const json::parse_error*>(&error);
        failure.byte = parseError ? parseError->byte : position;
        failure.token = token;
        failure.numberTooLarge = error.id == 406;
        return false;
    }

    ParseFailure failure;

private:
    // An open object or array; frames stay allocated for reuse, so that the
    // items of each depth keep their capacity from one array to the next.
    struct Frame {
        bool isArray = false;
        json object;
        string_t key;
        std::vector<json> items;
    };

    Frame& Open() {
        if (depth_ == frames_.size()) frames_.emplace_back();
        Frame& frame = frames_[depth_++];
        frame.isArray = false;
        return frame;
    }
    Frame& Close() { return frames_[--depth_]; }

    MeshArrayKind MeshArrayHere() const {
        for (const MeshArrayPlace& place : kMeshArrayPlaces) {
            bool here = place.depth == depth_;
            for (std::size_t i = 0; here && i < depth_; ++i) {
                const bool element = place.path[i][0] == '*';
                here = frames_[i].isArray == element && (element || frames_[i].key == place.path[i]);
            }
            if (here) return place.kind;
        }
        return MeshArrayKind::None;
    }

    // A taken array leaves an empty one in the tree, as the member of an
    // object; its address stays as the object moves up the tree.
    bool EndMeshArray() {
        bool complete = false;
        if (!capture_.EndArray(complete)) return false;
        if (complete) {
            Frame& parent = frames_[depth_ - 1];
            json& placeholder = parent.object[parent.key];
            placeholder = json(json::value_t::array);
            capture_.Finish(*arrays_, &placeholder);
        }
        return true;
    }

    // A finished value goes into the open container, or becomes the document.
    bool Add(json value) {
        if (depth_ == 0) {
            root_ = std::move(value);
            return true;
        }
        Frame& parent = frames_[depth_ - 1];
        // As the library's builder: a repeated key keeps its last value.
        if (parent.isArray) parent.items.push_back(std::move(value));
        else parent.object[parent.key] = std::move(value);
        return true;
    }

    json& root_;
    MeshArrays* arrays_;
    MeshArrayCapture capture_;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
};

// Hands the events of the fast reader to the builder as the library's
// parser would: a number without a fraction or exponent is unsigned when it
// has no minus and fits 64 bits, signed when it has one and fits, and any
// other number a double.
class BuilderEvents : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, BuilderEvents> {
public:
    explicit BuilderEvents(DocumentBuilder& builder) : builder_(builder) {}

    bool Null() { return builder_.null(); }
    bool Bool(bool value) { return builder_.boolean(value); }
    bool Int(int value) { return builder_.number_integer(value); }
    bool Uint(unsigned value) { return builder_.number_unsigned(value); }
    bool Int64(std::int64_t value) { return builder_.number_integer(value); }
    bool Uint64(std::uint64_t value) { return builder_.number_unsigned(value); }
    bool Double(double value) { return builder_.number_float(value, noText_); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        json::string_t value(text, length);
        return builder_.string(value);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        json::string_t name(text, length);
        return builder_.key(name);
    }
    bool StartObject() { return builder_.start_object(kUnknownSize); }
    bool EndObject(rapidjson::SizeType) { return builder_.end_object(); }
    bool StartArray() { return builder_.start_array(kUnknownSize); }
    bool EndArray(rapidjson::SizeType) { return builder_.end_array(); }

private:
    static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);
    DocumentBuilder& builder_;
    const json::string_t noText_;
};

}  // namespace

namespace {
// The library's parser takes a NUL for the end of the text, and so would
// accept a document followed by a NUL and anything at all. A NUL is no JSON:
// the text is refused at it, as the fast reader refuses it. (One inside a
// string is refused as a control character.)
bool EndsAtItsDocument(std::string_view text, ParseFailure* failure) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return true;
    if (failure) *failure = ParseFailure{nul + 1, std::string(1, '\0'), false};
    return false;
}
}  // namespace

bool ParseDocument(std::string_view text, json& document, ParseFailure& failure) {
    DocumentBuilder builder(document, nullptr);
    if (json::sax_parse(text.begin(), text.end(), &builder)) return EndsAtItsDocument(text, &failure);
    failure = builder.failure;
    return false;
}

bool ParseDocument(std::string_view text, json& document, MeshArrays& arrays) {
    DocumentBuilder builder(document, &arrays);
    return json::sax_parse(text.begin(), text.end(), &builder) && EndsAtItsDocument(text, nullptr);
}

bool ParseDocument(FileChars& file, json& document, MeshArrays& arrays) {
    DocumentBuilder builder(document, &arrays);
    BuilderEvents events(builder);
    rapidjson::Reader reader;
    // Exact doubles, no recursion however deep the document, and strings
    // checked to be UTF-8, as the library's parser does.
    constexpr unsigned kFlags =
        rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    return !reader.Parse<kFlags>(file, events).IsError() && file.AtEnd();
}

}  // namespace scenefile
