/*
 * Parses RTF into a Document in a single pass over UTF-16 units. A stack of State values is pushed
 * at each '{' and popped at each '}'. Control words are looked up in the words() table and handled
 * according to the current destination. Code-page bytes collect in m_bytes and are decoded
 * together when the next character, control word or group boundary flushes them. put() sends all
 * produced text to the destination: document runs, a font name, colour-table entries or a field
 * instruction. The byte overload of parse widens each byte to one unit, so bytes 0x80–0xFF can be
 * told apart from characters.
 */
#include "services/rtf.h"

#include "platform/textfile.h"
#include "services/rtfsymbols.h"

#include <QHash>
#include <QStringDecoder>

#include <string>
#include <unordered_map>
#include <vector>

namespace rtf {
namespace {

// Limits that keep hostile input harmless: groups nested deeper than this share their
// parent's state (real documents stay far below it), and numbers are held within the
// ranges word processors use.
constexpr size_t kMaxDepth = 1000;
// Digits are accumulated up to this value, the largest int, so negating it and casting to int in
// controlWord cannot overflow.
constexpr qint64 kMaxParam = 2147483647;
constexpr int kMaxIndent = 31680;  // 22 inches
constexpr int kMaxHalfPoints = 3276;  // 1638 points
constexpr int kDefaultHalfPoints = 24;  // 12 points, the format's default
// Font names longer than this are cut off; the extra characters are dropped.
constexpr qsizetype kMaxFontName = 255;
// A control word with more letters than this is still consumed, but it is ignored and only counts
// as one fallback character.
constexpr qsizetype kMaxWordLength = 32;

// FieldInstruction: the instruction of a field, kept for the SYMBOL field.
enum class Dest : quint8 { Text, FontTable, ColorTable, FieldInstruction, Skip };

// Character formatting kept as font and colour table indices. It is turned into a CharFormat only
// when text is appended, and equality lets appendText skip that step when nothing changed.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = -1;  // -1: the document's default font
    // \fs counts half points, so the default 24 becomes 12.0 points in resolve.
    int halfPoints = kDefaultHalfPoints;
    int color = -1;  // -1: automatic

    bool operator==(const CharState&) const = default;
};

// Paragraph settings in twips, copied into the Paragraph when it ends.
struct ParaState {
    Align align = Align::Left;
    int left = 0;
    int right = 0;
    int first = 0;
};

// Everything a group saves on '{' and gets back on '}'. This includes the destination, so a "\*"
// or table word lasts only until its group closes.
struct State {
    CharState chr;
    ParaState para;
    int uc = 1;
    Dest dest = Dest::Text;
};

// One font-table entry. charset -1 means no "\fcharset" was given. nameDone is set at the ';' or
// the end of the entry, and after that any further text for the entry is ignored.
struct FontEntry {
    QString name;
    int charset = -1;
    bool nameDone = false;
};

// A field being read: the group it opened in, its instruction, and how much text the
// document had when it began (its result is what came after).
struct Field {
    size_t depth = 0;
    QString instruction;
    qint64 textBefore = 0;
};

// What a control word does. Several RTF names share one kind: all underline styles become
// Underline, and "par", "sect", "page" and "row" become Par.
enum class Word : quint8 {
    Bin,
    FontTable,
    ColorTable,
    Ignorable,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Font,
    FontSize,
    Color,
    Par,
    Pard,
    Line,
    Tab,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    FontCharset,
    Red,
    Green,
    Blue,
    Symbol,
    Field,
    FieldInstruction,
};

struct WordDef {
    Word word;
    // Set only for Word::Symbol: the character that the word inserts.
    char16_t symbol = 0;
};

// Builds the table once, on the first call, as a function-local static. Keys are the
// case-sensitive letters of the word without its parameter.
const std::unordered_map<std::string, WordDef>& words()
{
    static const std::unordered_map<std::string, WordDef> table = [] {
        std::unordered_map<std::string, WordDef> t;
        const auto add = [&t](const char* name, Word w, char16_t sym = 0) { t.emplace(name, WordDef{w, sym}); };
        add("bin", Word::Bin);
        add("fonttbl", Word::FontTable);
        add("colortbl", Word::ColorTable);
        // Destinations whose text is not part of the document; a reader that keeps only
        // the text skips them, as it skips every "\*" destination.
        for (const char* d : {"info", "stylesheet", "pict", "listtable", "listoverridetable", "revtbl", "rsidtbl",
                 "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "header",
                 "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
                 "object", "objdata", "pn", "nonshppict", "filetbl", "template", "userprops", "docvar", "private",
                 "mmathPr", "pgdsctbl", "title", "subject", "author", "operator", "keywords", "comment", "doccomm",
                 "company", "buptim", "creatim", "revtim", "printim"})
            add(d, Word::Ignorable);
        add("field", Word::Field);
        add("fldinst", Word::FieldInstruction);
        add("plain", Word::Plain);
        add("b", Word::Bold);
        add("i", Word::Italic);
        for (const char* u : {"ul", "uld", "uldb", "uldash", "uldashd", "uldashdd", "ulhwave", "ulldash", "ulth",
                 "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            add(u, Word::Underline);
        add("ulnone", Word::UnderlineNone);
        add("strike", Word::Strike);
        add("striked", Word::Strike);
        add("f", Word::Font);
        add("fs", Word::FontSize);
        add("cf", Word::Color);
        // Section, page and row ends all become plain paragraph breaks.
        for (const char* p : {"par", "sect", "page", "row"})
            add(p, Word::Par);
        add("pard", Word::Pard);
        add("line", Word::Line);
        add("tab", Word::Tab);
        // A table cell ends like a tab, so a row's cells come out tab-separated and each row
        // becomes a paragraph.
        add("cell", Word::Tab);
        add("ql", Word::AlignLeft);
        add("qc", Word::AlignCenter);
        add("qr", Word::AlignRight);
        add("qj", Word::AlignJustify);
        add("qd", Word::AlignJustify);
        add("li", Word::LeftIndent);
        add("lin", Word::LeftIndent);
        add("ri", Word::RightIndent);
        add("rin", Word::RightIndent);
        add("fi", Word::FirstIndent);
        add("ansi", Word::Ansi);
        add("mac", Word::Mac);
        add("pc", Word::Pc);
        add("pca", Word::Pca);
        add("ansicpg", Word::AnsiCodePage);
        add("deff", Word::DefaultFont);
        add("uc", Word::UnicodeSkip);
        add("u", Word::Unicode);
        add("fcharset", Word::FontCharset);
        add("red", Word::Red);
        add("green", Word::Green);
        add("blue", Word::Blue);
        add("emdash", Word::Symbol, 0x2014);
        add("endash", Word::Symbol, 0x2013);
        add("bullet", Word::Symbol, 0x2022);
        add("lquote", Word::Symbol, 0x2018);
        add("rquote", Word::Symbol, 0x2019);
        add("ldblquote", Word::Symbol, 0x201C);
        add("rdblquote", Word::Symbol, 0x201D);
        add("emspace", Word::Symbol, 0x2003);
        add("enspace", Word::Symbol, 0x2002);
        add("qmspace", Word::Symbol, 0x2005);
        add("zwj", Word::Symbol, 0x200D);
        add("zwnj", Word::Symbol, 0x200C);
        add("ltrmark", Word::Symbol, 0x200E);
        add("rtlmark", Word::Symbol, 0x200F);
        return t;
    }();
    return table;
}

// ASCII letters only. Control words in RTF are made only of these.
bool isLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }
// Returns -1 for anything that is not a hex digit, so a malformed "\'" escape is dropped.
int hexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Maps a font's "\fcharset" to the code page of its bytes. A result of 0 tells codePage() to use
// the document's code page.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;  // the document's code page
    }
}

// Returns a name that QStringDecoder is asked to recognise. Any other code page is formed
// generically, e.g. 1251 gives "windows-1251".
QByteArray codecName(int codePage)
{
    switch (codePage) {
    case 10000:
        return "macintosh";
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "EUC-KR";
    case 950:
        return "Big5";
    case 65001:
        return "UTF-8";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

// Code page 1252 goes straight to plat::fromCp1252. So does any other code page whose codec Qt
// lacks or whose bytes fail to decode, so the bytes still give text.
QString decode(const QByteArray& bytes, int codePage)
{
    if (codePage != 1252) {
        QStringDecoder decoder(codecName(codePage).constData());
        if (decoder.isValid()) {
            QString s = decoder.decode(bytes);
            if (!decoder.hasError())
                return s;
        }
    }
    return plat::fromCp1252(bytes);
}

// Unpaired surrogates (from "\u" values) would make the text invalid UTF-16.
void repairSurrogates(QString& s)
{
    // A valid high-low pair is stepped over as a whole. Any other surrogate, such as a high one at
    // the end of the string, becomes U+FFFD.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            s[i] = QChar::ReplacementCharacter;
    }
}

// Holds only a view of the source, which must outlive the Reader. read() does not reset m_pos or
// the collected document, so each Reader reads once.
class Reader
{
public:
    Reader(QStringView src, bool rawBytes) : m_src(src), m_raw(rawBytes) { }

    // The source is taken one unit at a time. '{' and '}' flush pending bytes before the state
    // changes, so the bytes are decoded with their own group's code page. A group boundary also
    // ends any fallback skip. Text after the outermost '}' is ignored.
    Document read()
    {
        const qsizetype n = m_src.size();
        while (m_pos < n) {
            const char16_t c = m_src[m_pos].unicode();
            ++m_pos;
            if (c == '{') {
                flushBytes();
                m_ucSkip = 0;
                openGroup();
            } else if (c == '}') {
                flushBytes();
                m_ucSkip = 0;
                if (!closeGroup())
                    break;
            } else if (c == '\\') {
                controlSequence();
            } else if (c < 0x20 && c != '\t') {
                // Line ends in the source carry no meaning, nor do other control characters.
            } else if (m_raw && c >= 0x80 && c <= 0xFF) {
                byte(char(c));
            } else {
                character(c);
            }
        }
        // The last paragraph has no break to close it. It takes the paragraph settings from its
        // last text, because closing the outer group has already restored m_st to defaults.
        // Appending it here always yields at least one paragraph, even for empty input.
        flushBytes();
        m_para.align = m_lastPara.align;
        m_para.leftIndent = m_lastPara.left;
        m_para.rightIndent = m_lastPara.right;
        m_para.firstIndent = m_lastPara.first;
        m_doc.paragraphs.append(m_para);
        for (Paragraph& p : m_doc.paragraphs)
            for (Run& r : p.runs)
                repairSurrogates(r.text);
        return m_doc;
    }

private:
    // Past kMaxDepth no state is saved. m_overflow counts these groups so that their '}' does not
    // pop a state belonging to an outer group.
    void openGroup()
    {
        if (m_stack.size() >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_st);
    }

    // False when the outermost group has closed: the document ends there.
    bool closeGroup()
    {
        // A group that was never pushed closes without restoring anything.
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        // Ends a font name that had no ';' before its group closed.
        if (m_st.dest == Dest::FontTable)
            endFontName();
        // Fields that opened in this group end while its state is still current, so endField sees
        // the field's own font and destination.
        while (!m_fields.empty() && m_fields.back().depth == m_stack.size())
            endField();
        // A '}' with nothing open, such as at the very start, ends the document.
        if (m_stack.empty())
            return false;
        m_st = m_stack.back();
        m_stack.pop_back();
        // Returns false once the outermost group has closed.
        return !m_stack.empty();
    }

    // A character of the fallback text that follows a "\u" is skipped.
    bool skipFallback()
    {
        if (m_ucSkip <= 0)
            return false;
        --m_ucSkip;
        return true;
    }

    // A backslash at the end of the input is ignored.
    void controlSequence()
    {
        const qsizetype n = m_src.size();
        if (m_pos >= n)
            return;
        const char16_t c = m_src[m_pos].unicode();
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_pos;
        switch (c) {
        // Both hex digits are required. Otherwise the "\'" is dropped and the following characters
        // are read as ordinary text.
        case '\'': {
            int value = -1;
            if (m_pos + 1 < n) {
                const int hi = hexValue(m_src[m_pos].unicode());
                const int lo = hexValue(m_src[m_pos + 1].unicode());
                if (hi >= 0 && lo >= 0) {
                    value = hi * 16 + lo;
                    m_pos += 2;
                }
            }
            if (value >= 0)
                byte(char(value));
            return;
        }
        case '\\':
        case '{':
        case '}':
            character(c);
            return;
        case '~':
            character(0x00A0);
            return;
        case '-':
            character(0x00AD);
            return;
        case '_':
            character(0x2011);
            return;
        // Marks the current group's destination as skipped. Only \bin, and \fldinst inside a
        // field's group, are still acted on there.
        case '*':
            flushBytes();
            m_st.dest = Dest::Skip;
            return;
        // A backslash before a line end acts like "\par", unless it is used up as a fallback
        // character.
        case '\r':
        case '\n':
            flushBytes();
            if (m_st.dest == Dest::Text && !skipFallback())
                paragraphBreak();
            return;
        default:
            return;  // formula, index and other marks carry no text
        }
    }

    // Reads the letters, then an optional '-' (only if a digit follows), then the digits, then one
    // space delimiter. For example, "\fs24 Hi" gives name "fs" and param 24, and "Hi" is read as
    // text. A missing parameter leaves param 0 with hasParam false.
    void controlWord()
    {
        const qsizetype n = m_src.size();
        const qsizetype start = m_pos;
        while (m_pos < n && isLetter(m_src[m_pos].unicode()))
            ++m_pos;
        const qsizetype length = m_pos - start;
        bool negative = false;
        if (m_pos + 1 < n && m_src[m_pos] == u'-' && isDigit(m_src[m_pos + 1].unicode())) {
            negative = true;
            ++m_pos;
        }
        bool hasParam = false;
        qint64 value = 0;
        while (m_pos < n && isDigit(m_src[m_pos].unicode())) {
            hasParam = true;
            value = qMin<qint64>(value * 10 + (m_src[m_pos].unicode() - '0'), kMaxParam);
            ++m_pos;
        }
        if (m_pos < n && m_src[m_pos] == u' ')
            ++m_pos;
        const int param = int(negative ? -value : value);

        // Over-long and unknown words still count as one fallback character.
        if (length > kMaxWordLength) {
            skipFallback();
            return;
        }
        std::string name;
        name.reserve(size_t(length));
        for (qsizetype i = start; i < start + length; ++i)
            name.push_back(char(m_src[i].unicode()));
        const auto& table = words();
        const auto it = table.find(name);
        if (it == table.end()) {
            skipFallback();
            return;
        }
        word(it->second, hasParam, param);
    }

    void word(const WordDef& def, bool hasParam, int param)
    {
        // \bin must be jumped over even in skipped destinations, or its data would be read as RTF.
        // The count is clamped to the input that remains. In byte mode, one unit is one byte.
        if (def.word == Word::Bin) {
            flushBytes();
            const qsizetype count = hasParam && param > 0 ? qMin<qsizetype>(param, m_src.size() - m_pos) : 0;
            m_pos += count;
            skipFallback();
            return;
        }
        // Handled before the Skip check, because the "\*" that comes just before it has already
        // set Skip. The nesting test requires the field's own group to be directly around this one
        // and no other instruction to be open.
        if (def.word == Word::FieldInstruction) {
            flushBytes();
            // Marked ignorable ("\*") as writers do; kept when it belongs to the field
            // whose group holds it.
            const bool ofField = m_st.dest != Dest::FieldInstruction && !m_fields.empty()
                && m_fields.back().depth + 1 == m_stack.size() && m_overflow == 0;
            m_st.dest = ofField ? Dest::FieldInstruction : Dest::Skip;
            return;
        }
        // Inside a skipped destination no other word has any effect, not even \fonttbl.
        if (m_st.dest == Dest::Skip)
            return;
        flushBytes();
        // Destination words are handled before skipFallback, so they never use up a fallback
        // character.
        switch (def.word) {
        case Word::FontTable:
            m_st.dest = Dest::FontTable;
            return;
        case Word::ColorTable:
            m_st.dest = Dest::ColorTable;
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
            return;
        case Word::Ignorable:
            m_st.dest = Dest::Skip;
            return;
        default:
            break;
        }
        // Any other known word counts as one fallback character.
        if (skipFallback())
            return;
        if (m_st.dest == Dest::FontTable) {
            fontTableWord(def.word, param);
            return;
        }
        if (m_st.dest == Dest::ColorTable) {
            colorTableWord(def.word, param);
            return;
        }
        if (m_st.dest == Dest::FieldInstruction) {
            // Only the words that stand for characters make up an instruction's text.
            if (def.word == Word::Unicode || def.word == Word::UnicodeSkip || def.word == Word::Symbol
                || def.word == Word::Tab)
                textWord(def, hasParam, param);
            return;
        }
        textWord(def, hasParam, param);
    }

    void fontTableWord(Word w, int param)
    {
        // A bare "\f" reads as font 0. Reusing an id replaces the earlier entry.
        if (w == Word::Font) {
            endFontName();
            m_tableFont = param;
            m_fonts[param] = FontEntry{};
        } else if (w == Word::FontCharset && m_fonts.contains(m_tableFont)) {
            m_fonts[m_tableFont].charset = param;
        }
    }

    void colorTableWord(Word w, int param)
    {
        // A component of any colour marks the entry as set. An entry with none, such as the
        // leading ";", becomes an invalid QColor, which means automatic colour.
        const int v = qBound(0, param, 255);
        switch (w) {
        case Word::Red:
            m_red = v;
            break;
        case Word::Green:
            m_green = v;
            break;
        case Word::Blue:
            m_blue = v;
            break;
        default:
            return;
        }
        m_colorSet = true;
    }

    void textWord(const WordDef& def, bool hasParam, int param)
    {
        // A toggle is on when it has no parameter or a nonzero one: "\b" turns bold on and "\b0"
        // turns it off.
        const bool on = !hasParam || param != 0;
        CharState& c = m_st.chr;
        ParaState& p = m_st.para;
        switch (def.word) {
        // Resets character formatting only; paragraph settings stay.
        case Word::Plain:
            c = CharState{};
            break;
        case Word::Bold:
            c.bold = on;
            break;
        case Word::Italic:
            c.italic = on;
            break;
        case Word::Underline:
            c.underline = on;
            break;
        case Word::UnderlineNone:
            c.underline = false;
            break;
        case Word::Strike:
            c.strike = on;
            break;
        case Word::Font:
            c.font = param;
            break;
        case Word::FontSize:
            // A missing, zero or negative size goes back to the default.
            c.halfPoints = hasParam && param > 0 ? qMin(param, kMaxHalfPoints) : kDefaultHalfPoints;
            break;
        case Word::Color:
            // A bare "\cf" means automatic. An index beyond the colour table also ends up
            // automatic, in resolve.
            c.color = hasParam ? qMax(0, param) : -1;
            break;
        case Word::Par:
            paragraphBreak();
            break;
        case Word::Pard:
            p = ParaState{};
            break;
        case Word::Line:
            put(QString(QChar(0x2028)));
            break;
        case Word::Tab:
            put(QStringLiteral("\t"));
            break;
        case Word::AlignLeft:
            p.align = Align::Left;
            break;
        case Word::AlignCenter:
            p.align = Align::Center;
            break;
        case Word::AlignRight:
            p.align = Align::Right;
            break;
        case Word::AlignJustify:
            p.align = Align::Justify;
            break;
        case Word::LeftIndent:
            p.left = qBound(-kMaxIndent, param, kMaxIndent);
            break;
        case Word::RightIndent:
            p.right = qBound(-kMaxIndent, param, kMaxIndent);
            break;
        case Word::FirstIndent:
            p.first = qBound(-kMaxIndent, param, kMaxIndent);
            break;
        case Word::Ansi:
            m_codePage = 1252;
            break;
        case Word::Mac:
            m_codePage = 10000;
            break;
        case Word::Pc:
            m_codePage = 437;
            break;
        case Word::Pca:
            m_codePage = 850;
            break;
        case Word::AnsiCodePage:
            // A missing or nonpositive "\ansicpg" means 1252.
            m_codePage = param > 0 ? param : 1252;
            break;
        case Word::DefaultFont:
            m_defaultFont = param;
            break;
        case Word::UnicodeSkip:
            m_st.uc = hasParam ? qBound(0, param, 255) : 1;
            break;
        case Word::Unicode: {
            if (!hasParam)
                break;
            // The value is a signed 16-bit number; writers also use the unsigned form.
            int u = param < 0 ? param + 65536 : param;
            if (u < 0 || u > 0xFFFF)
                u = QChar::ReplacementCharacter;
            // Control characters would break the text's structure; a tab stays a tab.
            if (u >= 0x20 || u == '\t')
                put(QString(QChar(char16_t(u))));
            // The fallback skip starts even when the character itself was dropped.
            m_ucSkip = m_st.uc;
            break;
        }
        case Word::Symbol:
            put(QString(QChar(def.symbol)));
            break;
        case Word::Field:
            // Recorded only inside a group that was actually pushed, because the field's end is
            // found by matching the stack depth.
            if (m_overflow == 0 && !m_stack.empty())
                m_fields.push_back(Field{m_stack.size(), QString(), m_textLength});
            break;
        default:
            break;
        }
    }

    void character(char16_t c)
    {
        // Skipped text never uses up a fallback character. Pending bytes are flushed first so they
        // keep their place before this character.
        if (m_st.dest == Dest::Skip)
            return;
        if (skipFallback())
            return;
        flushBytes();
        put(QString(QChar(c)));
    }

    void byte(char b)
    {
        if (m_st.dest == Dest::Skip)
            return;
        if (skipFallback())
            return;
        // Bytes are gathered and decoded together, so a two-byte character written as two "\'xx"
        // escapes decodes as one character.
        m_bytes.append(b);
    }

    int codePage() const
    {
        // A font's charset applies only to document text. Font names, colour tables and field
        // instructions are decoded with the document's code page.
        if (m_st.dest == Dest::Text) {
            const int id = m_st.chr.font < 0 ? m_defaultFont : m_st.chr.font;
            const auto it = m_fonts.constFind(id);
            if (it != m_fonts.constEnd()) {
                const int cp = codePageOfCharset(it->charset);
                if (cp != 0)
                    return cp;
            }
        }
        return m_codePage;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        // The code page is the one current at the flush. This is why callers flush before they
        // change any state.
        QString text = decode(m_bytes, codePage());
        m_bytes.clear();
        // Control characters would break the text's structure; a tab stays a tab.
        text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
        put(text);
    }

    void put(const QString& text)
    {
        switch (m_st.dest) {
        case Dest::Text:
            appendText(text);
            return;
        case Dest::FontTable:
            fontName(text);
            return;
        case Dest::ColorTable:
            // In the colour table only ';' matters: each one ends an entry. All other text is
            // ignored.
            for (const QChar c : text) {
                if (c != u';')
                    continue;
                m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_colorSet = false;
                m_red = m_green = m_blue = 0;
            }
            return;
        case Dest::FieldInstruction:
            // Instruction text goes to the innermost open field.
            if (!m_fields.empty())
                m_fields.back().instruction += text;
            return;
        case Dest::Skip:
            return;
        }
    }

    // At the end of a field's group: a SYMBOL field whose result is empty (a writer may
    // leave it so and let the reader draw the character) shows the character it names.
    void endField()
    {
        const Field f = std::move(m_fields.back());
        m_fields.pop_back();
        // The field is acted on only if no text was added since it began and the current
        // destination is document text. If symbolFieldText gives text, that text becomes the
        // result.
        if (m_textLength != f.textBefore || m_st.dest != Dest::Text)
            return;
        const int id = m_st.chr.font < 0 ? m_defaultFont : m_st.chr.font;
        const QString symbol = symbolFieldText(f.instruction, m_fonts.value(id).name);
        if (!symbol.isEmpty())
            appendText(symbol);
    }

    void fontName(const QString& text)
    {
        if (!m_fonts.contains(m_tableFont))
            return;
        FontEntry& f = m_fonts[m_tableFont];
        for (const QChar c : text) {
            // Text after the ';' that ends a name is dropped, and so is any later text for the
            // same entry.
            if (f.nameDone)
                return;
            if (c == u';') {
                endFontName();
                return;
            }
            if (f.name.size() < kMaxFontName)
                f.name.append(c);
        }
    }

    void endFontName()
    {
        // Does nothing if there is no entry or its name is already done, so it is harmless to call
        // from \f, ';' and group close alike.
        const auto it = m_fonts.find(m_tableFont);
        if (it == m_fonts.end() || it->nameDone)
            return;
        it->name = it->name.trimmed();
        it->nameDone = true;
    }

    // Font -1 means the document default font. An id with no table entry gives an empty name,
    // which means the reader's default.
    CharFormat resolve(const CharState& c) const
    {
        CharFormat f;
        f.bold = c.bold;
        f.italic = c.italic;
        f.underline = c.underline;
        f.strike = c.strike;
        f.font = m_fonts.value(c.font < 0 ? m_defaultFont : c.font).name;
        f.pointSize = c.halfPoints / 2.0;
        if (c.color >= 0 && c.color < m_colors.size())
            f.color = m_colors.at(c.color);
        return f;
    }

    void appendText(const QString& text)
    {
        // m_textLength counts all text added to the document, so endField can tell whether a field
        // produced a result.
        m_textLength += text.size();
        m_lastPara = m_st.para;
        // Fast path: with the same CharState, the text joins the last run without resolving.
        if (!m_para.runs.isEmpty() && m_runState == m_st.chr) {
            m_para.runs.last().text += text;
            return;
        }
        m_runState = m_st.chr;
        const CharFormat f = resolve(m_st.chr);
        // Different states can resolve to the same format, for example \f7 and \f8 when neither is
        // in the font table. In that case they still share one run.
        if (!m_para.runs.isEmpty() && m_para.runs.last().format == f)
            m_para.runs.last().text += text;
        else
            m_para.runs.append(Run{text, f});
    }

    void paragraphBreak()
    {
        // The paragraph takes the settings current at its break. Consecutive breaks produce empty
        // paragraphs.
        m_para.align = m_st.para.align;
        m_para.leftIndent = m_st.para.left;
        m_para.rightIndent = m_st.para.right;
        m_para.firstIndent = m_st.para.first;
        m_doc.paragraphs.append(m_para);
        m_para = Paragraph{};
        m_lastPara = m_st.para;
    }

    QStringView m_src;
    bool m_raw;
    qsizetype m_pos = 0;

    // One saved State per open group that was actually pushed. Its size is the nesting depth used
    // by Field.
    std::vector<State> m_stack;
    State m_st;
    // Groups opened beyond kMaxDepth that have not closed yet.
    size_t m_overflow = 0;
    int m_ucSkip = 0;

    int m_codePage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    // The font-table entry being read, -1 until the first "\f".
    int m_tableFont = -1;
    QList<QColor> m_colors;
    bool m_colorSet = false;
    int m_red = 0, m_green = 0, m_blue = 0;

    QByteArray m_bytes;

    std::vector<Field> m_fields;
    // Total units of document text so far.
    qint64 m_textLength = 0;

    Document m_doc;
    Paragraph m_para;
    // Paragraph settings as of the last appended text or break, used for the final paragraph.
    ParaState m_lastPara;
    // The CharState of the last run, checked only while the current paragraph has runs.
    CharState m_runState;
};

char16_t unitAt(QStringView t, qsizetype i) { return t[i].unicode(); }
// Bytes are read unsigned, so bytes 0x80–0xFF do not compare as negative. This lets opensRtf serve
// both overloads.
char16_t unitAt(const QByteArray& b, qsizetype i) { return static_cast<unsigned char>(b[i]); }

// Skips spaces, tabs and line ends, then requires exactly "{\rtf", with case mattering. "{\rtf1"
// passes; "{\RTF" or shorter text fails.
template <class Text> bool opensRtf(const Text& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = unitAt(text, i);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            break;
        ++i;
    }
    static constexpr char kOpen[] = "{\\rtf";
    for (qsizetype k = 0; k < 5; ++k, ++i)
        if (i >= text.size() || unitAt(text, i) != char16_t(kOpen[k]))
            return false;
    return true;
}

}  // namespace

bool looksLikeRtf(QStringView text) { return opensRtf(text); }
bool looksLikeRtf(const QByteArray& bytes) { return opensRtf(bytes); }

Document parse(const QByteArray& rtf)
{
    // Latin-1 turns each byte into a unit of the same value, so the raw Reader can tell bytes
    // above 127 apart. The QString lives until read() returns, as the view requires.
    const QString units = QString::fromLatin1(rtf);
    return Reader(units, true).read();
}

// Characters above 127 become text directly. "\'xx" escapes are still decoded through the code
// page.
Document parse(QStringView rtf) { return Reader(rtf, false).read(); }

QString Paragraph::text() const
{
    QString s;
    for (const Run& r : runs)
        s += r.text;
    return s;
}

// Line breaks inside a paragraph become lineEnd as well, so one paragraph can produce several
// lines.
QString Document::plainText(const QString& lineEnd) const
{
    QStringList lines;
    lines.reserve(paragraphs.size());
    for (const Paragraph& p : paragraphs)
        lines.append(p.text().replace(QChar(0x2028), lineEnd));
    return lines.join(lineEnd);
}

}  // namespace rtf
