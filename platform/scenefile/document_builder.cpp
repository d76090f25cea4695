#include "document_builder.h"

#include <iterator>
#include <utility>
#include <vector>

namespace scenefile {

namespace {

class DocumentBuilder : public nlohmann::json_sax<json> {
public:
    explicit DocumentBuilder(json& root) : root_(root) {}

    bool null() override { return Add(json(nullptr)); }
    bool boolean(bool value) override { return Add(json(value)); }
    bool number_integer(number_integer_t value) override { return Add(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(json(value)); }
    bool string(string_t& value) override { return Add(json(std::move(value))); }
    bool binary(binary_t& value) override { return Add(json::binary(std::move(value))); }

    bool start_object(std::size_t) override {
        Open().object = json(json::value_t::object);
        return true;
    }
    bool key(string_t& name) override {
        frames_[depth_ - 1].key = std::move(name);
        return true;
    }
    bool end_object() override { return Add(std::move(Close().object)); }

    bool start_array(std::size_t) override {
        Open().isArray = true;
        return true;
    }
    bool end_array() override {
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
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
};

}  // namespace

bool ParseDocument(const std::string& text, json& document, ParseFailure& failure) {
    DocumentBuilder builder(document);
    if (json::sax_parse(text, &builder)) return true;
    failure = builder.failure;
    return false;
}

}  // namespace scenefile
