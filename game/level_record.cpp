/*
 * Fills a level record from level text, line by line, and stops at the first line it cannot
 * accept. ForEachLine cuts the text into lines, and ProcessLine matches each by its opening
 * keyword or hands it to ProcessGridRow as the next row of cells. The order of lines matters: the
 * size line creates the table that grid rows write to, and the goal kind decides where collected
 * items go. The reading helpers return an optional message, empty on success, which travels up
 * unchanged into the LevelParseResult. ReadGoalAndLimitKind is a lighter pass over the same text
 * that writes to no record.
 */
#include "game/level_record.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gemfall {

namespace {

// The white space that keyword values and numbers may carry around them (a trailing carriage
// return of a CR LF file included).
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Far beyond any playable board; guards the allocation against a mistyped size.
constexpr std::int64_t kMaxCells = 1'000'000;

// Added to grid row errors when LooksLikeKeyword holds, because a misspelt keyword falls through
// to ProcessGridRow and would otherwise give a puzzling message about cells.
constexpr std::string_view kKeywordHint =
    "; this line matches no keyword, so it is read as a grid row (check the keyword's spelling, "
    "its capitals and the blank after it)";

// The result is a view into `text`, so the caller must keep that text alive. Text of white space
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Every occurrence of `keyword` removed from `line`.
std::string RemoveAll(std::string_view line, std::string_view keyword) {
    std::string result;
    std::size_t pos = 0;
    // The search goes on in the original line behind the removed keyword, so text that the removal
    // joins together is not searched again. The keyword must not be empty, or `pos` would stop
    // advancing.
    for (auto found = line.find(keyword); found != std::string_view::npos;
         found = line.find(keyword, pos)) {
        result.append(line.substr(pos, found - pos));
        pos = found + keyword.size();
    }
    result.append(line.substr(pos));
    return result;
}

// The pieces of `text` between separators, empty pieces dropped.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The `<=` allows a last pass at the very end of the text, where `start` equals the size and
    // no piece is added; `start = end + 1` then ends the loop. "5//3" gives "5" and "3". The
    // pieces are views into `text`.
    while (start <= text.size()) {
        auto end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Calls `visit(line, lineNumber)` for every non-empty piece between line feeds; line numbers
// count every line feed of the text, so dropped blank lines still count.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    int lineNumber = 1;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start && !visit(text.substr(start, end - start), lineNumber)) return;
        start = end + 1;
        ++lineNumber;
    }
}

// Shared by Quoted and QuotedChar. The backslash is escaped too, so a real backslash in the text
// cannot be taken for the start of an escape.
void AppendEscaped(std::string& out, char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative and be taken
    // for control characters. As unsigned they pass through unchanged, which keeps UTF-8 text
    // readable. Byte 0x07 becomes \x07.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    } else {
        out += c;
    }
}

// `text` in double quotes, with control characters made visible.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) AppendEscaped(out, c);
    out += '"';
    return out;
}

// `c` in single quotes, made visible like Quoted.
std::string QuotedChar(char c) {
    std::string out = "'";
    // Between single quotes a double quote needs no backslash but a single quote does, the reverse
    // of what AppendEscaped does.
    if (c == '"') {
        out += c;
    } else if (c == '\'') {
        out += "\\'";
    } else {
        AppendEscaped(out, c);
    }
    out += '\'';
    return out;
}

std::string Plural(std::int64_t count, std::string_view noun) {
    std::string text = std::to_string(count) + " " + std::string(noun);
    if (count != 1) text += 's';
    return text;
}

// A plain ASCII range test, independent of the locale and valid for negative char values, which
// std::isdigit does not accept.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A decimal integer that may have white space around it and a leading sign.
std::optional<int> ParseInteger(std::string_view text, std::string& problem) {
    const std::string_view number = Trim(text);
    std::string_view digits = number;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A sign alone leaves no digits, so "-" is refused here, as are "- 5" and "1/2".
    bool allDigits = !digits.empty();
    for (char c : digits) allDigits = allDigits && IsDigit(c);
    if (!allDigits) {
        // If trimming left nothing, the untrimmed text is quoted, so the message shows the white
        // space that was found.
        problem = Quoted(number.empty() ? text : number) + " is not a whole number";
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Stops before a long row of digits can overflow 64 bits. The bound is one above the
        // largest int because "-2147483648" has that magnitude and is still a valid int; the sign
        // is applied afterwards and the range check below decides.
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) break;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        problem = Quoted(number) + " is too large a number";
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// How a keyword line's numbers are described in messages.
struct KeywordLine {
    std::string_view keyword;  // removed from the line to get the value
    std::string_view meaning;  // what the numbers stand for
};

// These keywords carry no trailing blank, although ProcessLine asks for one after some of them;
// the trim in KeywordValue takes the blank away.
constexpr KeywordLine kMode{"MODE", "the goal kind: 0 score, 1 collect, 2 ingredient, 3 blocks"};
constexpr KeywordLine kSize{"SIZE", "columns/rows"};
constexpr KeywordLine kLimit{"LIMIT", "kind/amount, kind 0 for moves or 1 for seconds"};
constexpr KeywordLine kColorLimit{"COLOR LIMIT", "the number of piece colours"};
constexpr KeywordLine kStars{"STARS", "the scores for one/two/three stars"};
constexpr KeywordLine kCollectCount{"COLLECT COUNT", "the goal quantity per goal slot"};
constexpr KeywordLine kCollectItems{"COLLECT ITEMS", "the colour or ingredient per goal slot"};

std::string KeywordName(const KeywordLine& rule) {
    return Quoted(rule.keyword);
}

std::string FoundText(std::string_view value) {
    return value.empty() ? std::string("nothing") : Quoted(value);
}

// The value of a keyword line: the line without the keyword, trimmed.
std::string KeywordValue(std::string_view line, const KeywordLine& rule) {
    // Returns an owned string because RemoveAll's result dies here. Callers that split the value
    // must keep it in a variable for as long as they use the pieces.
    return std::string(Trim(RemoveAll(line, rule.keyword)));
}

// Reads each piece as an integer; the message names the keyword and the bad piece.
std::optional<std::string> ParsePieces(const KeywordLine& rule,
                                       const std::vector<std::string_view>& pieces,
                                       std::vector<int>& numbers) {
    numbers.clear();
    for (const auto piece : pieces) {
        std::string problem;
        const auto number = ParseInteger(piece, problem);
        // Stops at the first bad piece and leaves the earlier numbers in the vector, so its
        // content counts only when no message is returned.
        if (!number) return KeywordName(rule) + " value " + problem;
        numbers.push_back(*number);
    }
    return std::nullopt;
}

// A line holding exactly one number.
std::optional<std::string> ReadOneNumber(std::string_view line, const KeywordLine& rule,
                                         int& number) {
    const std::string value = KeywordValue(line, rule);
    if (value.empty()) {
        return KeywordName(rule) + " needs a number (" + std::string(rule.meaning) +
               "), found nothing";
    }
    std::string problem;
    const auto parsed = ParseInteger(value, problem);
    if (!parsed) {
        std::string message = KeywordName(rule) + " value " + problem;
        // A slash suggests that several numbers were given to a keyword that takes one, as in
        // "COLOR LIMIT 5/6", so the message says so.
        if (value.find('/') != std::string::npos) {
            message +=
                "; " + KeywordName(rule) + " takes one number (" + std::string(rule.meaning) + ")";
        }
        return message;
    }
    number = *parsed;
    return std::nullopt;
}

// A line holding at least `count` numbers separated by '/'; extra numbers are ignored.
std::optional<std::string> ReadLeadingNumbers(std::string_view line, const KeywordLine& rule,
                                              std::size_t count, std::vector<int>& numbers) {
    // Indexed by `count`, which must therefore be at most 3.
    static constexpr std::string_view kCountWords[] = {"no", "one", "two", "three"};
    const std::string value = KeywordValue(line, rule);
    auto pieces = SplitDroppingEmpty(value, '/');
    if (pieces.size() < count) {
        return KeywordName(rule) + " needs " + std::string(kCountWords[count]) +
               " numbers separated by '/' (" + std::string(rule.meaning) + "), found " +
               FoundText(value);
    }
    // Cut before parsing, so surplus pieces are not even checked: "SIZE 9/8/x" reads as 9 and 8.
    pieces.resize(count);
    return ParsePieces(rule, pieces, numbers);
}

// A line holding up to one number per goal slot, separated by '/'.
std::optional<std::string> ReadSlotNumbers(std::string_view line, const KeywordLine& rule,
                                           std::vector<int>& numbers) {
    const std::string value = KeywordValue(line, rule);  // the pieces point into it
    const auto pieces = SplitDroppingEmpty(value, '/');
    // Keeps the slot loops in ProcessLine within the goal slots. A line without values passes with
    // no numbers and changes no slot. Empty pieces close up, so "3//5" fills slots 0 and 1.
    if (pieces.size() > LevelRecord::kGoalSlots) {
        return KeywordName(rule) + " has " + std::to_string(pieces.size()) +
               " values, but a level has only " + std::to_string(LevelRecord::kGoalSlots) +
               " goal slots (" + std::string(rule.meaning) + ")";
    }
    return ParsePieces(rule, pieces, numbers);
}

// Affects only the wording of an error. Leading spaces are skipped because an indented keyword
// also fails the prefix tests in ProcessLine.
bool LooksLikeKeyword(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    return first != std::string_view::npos && IsLetter(line[first]);
}

}  // namespace

std::string LevelParseResult::Describe() const {
    if (ok) return {};
    return "line " + std::to_string(line) + ": " + message;
}

LevelParseResult LevelRecord::ProcessGameDataFromString(std::string_view mapText) {
    // Stays false unless every line is accepted. Values taken from lines before an error remain in
    // the record, and so do earlier values of fields that the text does not mention.
    levelLoaded = false;
    LevelParseResult result;
    int gridRow = 0;
    bool sizeRead = false;
    ForEachLine(mapText, [&](std::string_view line, int lineNumber) {
        auto error = ProcessLine(line, gridRow, sizeRead);
        if (!error) return true;
        result.ok = false;
        result.line = lineNumber;
        result.message = std::move(*error);
        return false;
    });
    levelLoaded = result.ok;
    return result;
}

std::optional<std::string> LevelRecord::ProcessLine(std::string_view line, int& gridRow,
                                                    bool& sizeRead) {
    std::vector<int> numbers;
    // Prefixes are tested at the very start of the line, so "COLOR LIMIT 5" cannot match the LIMIT
    // branch. MODE, LIMIT and STARS need no blank after them; the other keywords do, and without
    // it the line is read as a grid row.
    if (line.starts_with("MODE")) {
        int mode = 0;
        if (auto error = ReadOneNumber(line, kMode, mode)) return error;
        target = static_cast<Target>(mode);
    } else if (line.starts_with("SIZE ")) {
        if (auto error = ReadLeadingNumbers(line, kSize, 2, numbers)) return error;
        const int cols = numbers[0];
        const int rows = numbers[1];
        if (cols < 0 || rows < 0) {
            return "\"SIZE\" needs columns and rows of 0 or more, found " + std::to_string(cols) +
                   "/" + std::to_string(rows);
        }
        // Multiplied in 64 bits, since two large ints could overflow before the limit is tested.
        // 1000x1000 is just accepted and 1001x1000 is refused. A size of 0 passes and gives an
        // empty table.
        const std::int64_t cells = std::int64_t{cols} * rows;
        if (cells > kMaxCells) {
            return "\"SIZE\" " + std::to_string(cols) + "x" + std::to_string(rows) +
                   " is too large a board (at most " + std::to_string(kMaxCells) + " cells)";
        }
        maxCols = cols;
        maxRows = rows;
        // Replaces the whole table, so a size line also clears any cells read before it.
        levelSquaresFile.assign(static_cast<std::size_t>(cells), SquareBlocks{});
        sizeRead = true;
        // Called once the sizes and the cleared table are in place, so an override sees the new
        // board size, but the grid rows after this line are not read yet.
        OnSizeRead();
    } else if (line.starts_with("LIMIT")) {
        if (auto error = ReadLeadingNumbers(line, kLimit, 2, numbers)) return error;
        limitType = static_cast<LIMIT>(numbers[0]);
        Limit = numbers[1];
    } else if (line.starts_with("COLOR LIMIT ")) {
        int colors = 0;
        if (auto error = ReadOneNumber(line, kColorLimit, colors)) return error;
        colorLimit = colors;
    } else if (line.starts_with("STARS")) {
        if (auto error = ReadLeadingNumbers(line, kStars, 3, numbers)) return error;
        star1 = numbers[0];
        star2 = numbers[1];
        star3 = numbers[2];
    } else if (line.starts_with("COLLECT COUNT ")) {
        if (auto error = ReadSlotNumbers(line, kCollectCount, numbers)) return error;
        // Writes just the slots that have a number: "COLLECT COUNT 10/5" sets slots 0 and 1 and
        // leaves the rest as they were.
        for (std::size_t i = 0; i < numbers.size(); ++i) ingrCountTarget[i] = numbers[i];
    } else if (line.starts_with("COLLECT ITEMS ")) {
        // Routed by the goal kind read so far; for the other goals the line is not read at all.
        if (target != Target::COLLECT && target != Target::INGREDIENT) return std::nullopt;
        if (auto error = ReadSlotNumbers(line, kCollectItems, numbers)) return error;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (target == Target::COLLECT) {
                collectItems[i] = static_cast<CollectItems>(numbers[i]);
            } else {
                ingrTarget[i] = static_cast<Ingredients>(numbers[i]);
            }
        }
    } else {
        if (auto error = ProcessGridRow(line, gridRow, sizeRead)) return error;
        // A line of spaces alone also counts as a row and leaves its cells at their defaults,
        // while an empty line never gets here.
        ++gridRow;
    }
    return std::nullopt;
}

// Every check runs before the first write, so a refused row leaves the table as it was.
std::optional<std::string> LevelRecord::ProcessGridRow(std::string_view line, int gridRow,
                                                       bool sizeRead) {
    const auto tokens = SplitDroppingEmpty(line, ' ');
    const std::string hint = LooksLikeKeyword(line) ? std::string(kKeywordHint) : std::string();
    if (tokens.empty()) return std::nullopt;
    // ForEachLine drops empty lines, but in a CR LF file a blank line still holds its carriage
    // return and arrives here as a single token.
    if (tokens.size() == 1 && tokens[0] == "\r") {
        return "blank line in a file with CR LF line ends: it holds only a carriage return, "
               "which is read as a grid row; remove the line";
    }
    if (!sizeRead) {
        return "grid row comes before any \"SIZE\" line, so there is no board to fill yet" + hint;
    }
    const std::int64_t rowStart = std::int64_t{gridRow} * maxCols;
    const auto tableSize = static_cast<std::int64_t>(levelSquaresFile.size());
    const std::int64_t rowEnd = rowStart + static_cast<std::int64_t>(tokens.size());
    // The bound is the end of the table. On a 9x8 board of 72 cells, the row with index 7 starts
    // at cell 63; ten codes would end at 73, which is one cell too many.
    if (rowEnd > tableSize) {
        // For a row that starts beyond the table, `max` limits the count to the row's own cells:
        // on a 9x8 board, nine codes in the row with index 9 run from 81 to 90 and are reported as
        // 9 cells, not 18.
        std::string message = "grid row has " +
                              Plural(rowEnd - std::max(rowStart, tableSize), "cell") +
                              " more than the " + std::to_string(maxCols) + "x" +
                              std::to_string(maxRows) + " board holds";
        // The row test is needed as well because a board with no columns has an empty table: its
        // first row already starts at the end, yet it is not a row too many. `gridRow` counts from
        // 0, hence the + 1 in the message.
        if (rowStart >= tableSize && gridRow >= maxRows) {
            message += " (this is grid row " + std::to_string(gridRow + 1) +
                       ", but the board has " + Plural(maxRows, "row") + ")";
        }
        return message + hint;
    }
    for (const auto token : tokens) {
        if (token.size() < 2) {
            return "cell code " + Quoted(token) +
                   " has only one character; a cell code is two digits, such as \"10\"" + hint;
        }
        // Only the first two characters are checked and used, which lets the last code of a CR LF
        // line, "10\r", pass.
        for (char c : token.substr(0, 2)) {
            if (!IsDigit(c)) {
                return QuotedChar(c) + " is not a digit in cell code " + Quoted(token) + hint;
            }
        }
    }
    for (std::size_t j = 0; j < tokens.size(); ++j) {
        // The table is row-major. The first digit is the block and the second the obstacle, so
        // "21" stores block 2 and obstacle 1.
        auto& entry = levelSquaresFile[static_cast<std::size_t>(rowStart) + j];
        entry.block = static_cast<SquareTypes>(tokens[j][0] - '0');
        entry.obstacle = static_cast<SquareTypes>(tokens[j][1] - '0');
    }
    return std::nullopt;
}

// Counts block layers rather than cells: three single and two double blocks give 3 + 2 * 2 = 7. It
// reads the cell table, so call it after the grid rows are in.
void LevelRecord::CountTargetBlocks() {
    int count = 0;
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col) {
            const auto index = static_cast<std::size_t>(row) * maxCols + col;
            // Guards against a table smaller than the stored sizes. The break leaves just the
            // current row; later rows then stop at their first column.
            if (index >= levelSquaresFile.size()) break;
            const SquareTypes block = levelSquaresFile[index].block;
            if (block == SquareTypes::BLOCK) count += 1;
            if (block == SquareTypes::DOUBLEBLOCK) count += 2;
        }
    }
    SetTargetBlocks(count);
}

// Parsing overwrites only the slots that a level's text names, so without this call before the
// next load, goals of the previous level could remain.
void LevelRecord::ResetGoalSlots() {
    collectItems.fill(CollectItems::None);
    ingrTarget.fill(Ingredients::None);
    ingrCountTarget.fill(0);
    SetTargetBlocks(0);
}

// A bad number ends the pass without an error, and the kinds read so far are returned, with
// defaults for the rest. When a keyword occurs twice, the later line wins.
GoalAndLimitKind LevelRecord::ReadGoalAndLimitKind(std::string_view text) {
    GoalAndLimitKind kinds;
    ForEachLine(text, [&](std::string_view line, int /*lineNumber*/) {
        std::string problem;
        if (line.starts_with("MODE")) {
            const auto mode = ParseInteger(KeywordValue(line, kMode), problem);
            if (!mode) return false;
            kinds.target = static_cast<Target>(*mode);
        } else if (line.starts_with("LIMIT")) {
            const std::string value = KeywordValue(line, kLimit);
            const auto pieces = SplitDroppingEmpty(value, '/');
            // Only the kind is needed here, so "LIMIT 0" is enough, whereas ProcessLine also
            // demands the amount.
            if (pieces.empty()) return false;
            const auto kind = ParseInteger(pieces.front(), problem);
            if (!kind) return false;
            kinds.limitType = static_cast<LIMIT>(*kind);
        }
        return true;
    });
    return kinds;
}

}  // namespace gemfall
