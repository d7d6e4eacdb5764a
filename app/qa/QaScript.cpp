/*
 * Splits source text by hand into numbered commands, walking each line character by character and
 * keeping those that hold at least one word. Blank and comment lines still count, so reported
 * numbers match the source. A quote left open at the end of its line stops the parse with an
 * error.
 */
#include "app/qa/QaScript.h"

namespace tillwick {

QaScript ParseQaScript(std::string_view source) {
    QaScript script;
    int number = 0;
    size_t pos = 0;
    while (pos <= source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view raw = source.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        QaLine line;
        line.number = number;
        std::string word;
        bool inWord = false, quoted = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (quoted) {
                if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
                    word += raw[++i];
                } else if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
                continue;
            }
            if (c == '#') break;
            if (c == '"') {
                // Marking the word as begun lets "" yield an empty word. Quotes also join their
                // neighbours: a"b c" is the single word "ab c".
                quoted = inWord = true;
            } else if (c == ' ' || c == '\t') {
                if (inWord) line.words.push_back(std::move(word));
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        if (quoted) {
            script.error = "line " + std::to_string(number) + ": a quote is not closed";
            return script;
        }
        if (inWord) line.words.push_back(std::move(word));
        if (line.words.empty()) continue;
        line.text = std::string(raw);
        const size_t hash = line.text.find(" #");
        // With a quote on the line, the # might be inside it, so the text is left whole.
        if (hash != std::string::npos && line.text.find('"') == std::string::npos) line.text.resize(hash);
        script.lines.push_back(std::move(line));
        if (end == source.size()) break;
    }
    return script;
}

}  // namespace tillwick
