/*
 * Parses content text through the JSON library's event interface, so that limits on numbers,
 * string length and nesting apply while the tree grows, not after it is complete. ParseContentJson
 * feeds the text through CountingIterator into LimitedDom, whose handlers add each value to the
 * innermost open container and note the files named on the way. A handler that returns false ends
 * the parse, and ParseContentJson turns the stored reason into one "bad JSON" message. The
 * caller's document is filled only on success, though names noted before a failure stay in the
 * caller's lists.
 */
#include "engine/content/ContentJson.h"
#include "engine/content/ContentLimits.h"
#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>
#include <vector>

namespace engine
{

using nlohmann::json;

namespace
{
/// Reads the text and keeps how far the parser has read, so that a value the limits refuse can
/// be placed in the file like a syntax error.
struct CountingIterator
{
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    // Points at a variable outside the iterator, so every copy the parser makes reports to the
    // same place.
    const char** reached = nullptr;

    reference operator*() const { return *at; }
    CountingIterator& operator++()
    {
        *reached = ++at;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& o) const { return at == o.at; }
    bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

/// Builds the document as the library's own parser would, refusing what is past the limits.
class LimitedDom final : public nlohmann::json_sax<json>
{
public:
    LimitedDom(json& root, ContentNames* names) : m_root(root), m_names(names) {}
    std::string refusal; ///< why a value was refused; empty for a syntax error

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override
    {
        // The parser sends negative integers here and the others to number_unsigned, so that one
        // needs only the upper bound.
        if (value < INT_MIN || value > INT_MAX)
            return Refuse("the integer " + std::to_string(value) +
                          " is out of range (-2147483648 to 2147483647)");
        return Put(value);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        if (value > static_cast<number_unsigned_t>(INT_MAX))
            return Refuse("the integer " + std::to_string(value) +
                          " is out of range (-2147483648 to 2147483647)");
        return Put(value);
    }
    bool number_float(number_float_t value, const string_t& text) override
    {
        // Fields are floats: a double past a float's range would turn into infinity.
        if (!(std::fabs(value) <= FLT_MAX))
            return Refuse("the number " + text + " is out of range (at most 3.4e38 either way)");
        return Put(value);
    }
    bool string(string_t& value) override
    {
        if (value.size() > kMaxContentStringBytes)
            return Refuse(TooLong("a string"));
        // A member's value (not an array's element) under one of the keys that name files.
        if (m_named && !m_open.empty() && m_open.back()->is_object())
            m_named->push_back(value);
        // Used up by one string; the next key sets it again.
        m_named = nullptr;
        return Put(std::move(value));
    }
    bool binary(binary_t&) override { return Refuse("binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool key(string_t& value) override
    {
        if (value.size() > kMaxContentStringBytes)
            return Refuse(TooLong("a key"));
        // Creates the member as null and keeps its address for the value that follows. A repeated
        // key finds the same member, so the later value replaces the earlier one in the tree,
        // while a file name noted from the earlier one remains.
        m_member = &(*m_open.back())[value];
        m_named = NamesFor(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        // Kept for ParseContentJson to word the error; it also receives the library's refusal of a
        // number too large for a double.
        m_syntax = e.what();
        return false;
    }
    const std::string& Syntax() const { return m_syntax; }

private:
    static std::string TooLong(const char* what)
    {
        return std::string(what) + " longer than " + std::to_string(kMaxContentStringBytes) + " bytes";
    }
    // Goes by the key alone, at any depth and in any object. Null means that the value is not to
    // be noted.
    std::vector<std::string>* NamesFor(const std::string& key) const
    {
        if (!m_names)
            return nullptr;
        if (key == "include")
            return &m_names->includes;
        if (key == "includeFolder")
            return &m_names->folders;
        if (key == "template")
            return &m_names->templates;
        return nullptr;
    }
    bool Refuse(std::string why)
    {
        // The false returned here is passed on by the handler and stops the parser, so the first
        // refusal is the one reported.
        refusal = std::move(why);
        return false;
    }
    // Places a value as the root, as the next element of the open array, or into the member that
    // key prepared, and returns its final address so that Open can keep filling it.
    json* Insert(json&& value)
    {
        if (m_open.empty())
        {
            m_root = std::move(value);
            return &m_root;
        }
        json& parent = *m_open.back();
        if (parent.is_array())
        {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *m_member = std::move(value);
        return m_member;
    }
    bool Put(json value) { return Insert(std::move(value)) != nullptr; }
    bool Open(json&& empty)
    {
        // A container under a naming key is not itself a name, so the strings of "include": ["a",
        // "b"] are not noted.
        m_named = nullptr;
        // Tested before inserting: with a limit of 3, a third nested container opens and a fourth
        // is refused.
        if (m_open.size() >= kMaxContentJsonDepth)
            return Refuse("arrays and objects nested more than " + std::to_string(kMaxContentJsonDepth) +
                          " deep");
        m_open.push_back(Insert(std::move(empty)));
        return true;
    }
    bool Close()
    {
        m_named = nullptr;
        m_open.pop_back();
        return true;
    }

    json& m_root;
    // The chain of open containers, outermost first. Only the last one grows, so although
    // push_back may move an array's elements, no pointer held here is to an element of the array
    // being extended.
    std::vector<json*> m_open;
    json* m_member = nullptr;
    ContentNames* m_names;
    std::vector<std::string>* m_named = nullptr; ///< where the current member's string goes, if named
    std::string m_syntax;
};

/// "line L, column C" of the byte before `end`, counted as the library counts.
std::string PlaceOf(std::string_view text, size_t end)
{
    size_t line = 1, column = 0;
    for (size_t i = 0; i < end && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line, column = 0;
        else
            ++column;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
} // namespace

bool ParseContentJson(std::string_view text, json& out, std::string& error, ContentNames* names)
{
    // Cleared first, so that a failed parse leaves null and not an older document.
    out = json();
    json built;
    LimitedDom dom(built, names);
    // Ends up one past the last byte the parser took, which is the end PlaceOf expects.
    const char* reached = text.data();
    CountingIterator first{text.data(), &reached}, last{text.data() + text.size(), &reached};
    bool ok = false;
    try
    {
        // The last two arguments demand that nothing but the document is in the text, and skip
        // comments.
        ok = json::sax_parse(first, last, &dom, json::input_format_t::json, true, true);
    }
    catch (const std::exception& e)
    {
        error = std::string("bad JSON: ") + e.what();
        return false;
    }
    if (ok)
    {
        out = std::move(built);
        return true;
    }
    // Empty when a handler refused a value, because the library calls parse_error only for errors
    // of its own; hence refusal is looked at first.
    std::string what = dom.Syntax();
    if (!dom.refusal.empty())
        what = dom.refusal + " at " + PlaceOf(text, static_cast<size_t>(reached - text.data()));
    else if (what.find("parse error") == std::string::npos)
        // The library's own refusal of a number (1e999) names no place; give it one.
        what = what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2) + " at " +
               PlaceOf(text, static_cast<size_t>(reached - text.data()));
    // Drop the library's internal tag ("[json.exception.parse_error.101] ").
    if (size_t tag = what.find("] "); tag != std::string::npos && what[0] == '[')
        what = what.substr(tag + 2);
    error = "bad JSON: " + what;
    return false;
}

} // namespace engine
