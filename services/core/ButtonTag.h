#pragma once

#include <QString>
#include <QStringView>

// A button tag: the fields "NAME:value;" that a bar button or pool picture carries, in any
// order, with the command ended by a backtick because commands hold semicolons
// ("KEY:Line;BMP:Line;TIP:Line;CMD:LINE;;`POS:200;BMPPATH:#Icons\a.bmp;").
//
// The host reads a field at the first place its name and ":" occur anywhere in the text,
// even inside another field's name or value ("BMPPATH:" holds "PATH:"), and menu files rely
// on tags read that way; so does every reader here. A value without its end mark after it
// reads as empty. Field names are given as they stand in the tag, in upper case, without
// the colon.
class ButtonTag
{
public:
    ButtonTag() = default;
    explicit ButtonTag(QString text) : m_text(std::move(text)) { }

    const QString& text() const { return m_text; }
    QString take() { return std::move(m_text); }

    // The end mark of a field: a backtick for CMD, ";" for every other.
    static QChar endOf(QStringView key);

    // The value of a field; empty when the field is absent or its end mark is missing.
    QString value(QStringView key) const { return valueIn(m_text, key, endOf(key)).toString(); }
    QString value(QStringView key, QChar end) const { return valueIn(m_text, key, end).toString(); }

    // Sets the field at its first occurrence, in place; a field the tag lacks is appended.
    // A later occurrence of the same name is left as it is (it is never read).
    ButtonTag& set(QStringView key, QStringView value) { return set(key, value, endOf(key)); }
    ButtonTag& set(QStringView key, QStringView value, QChar end)
    {
        setIn(m_text, key, value, end);
        return *this;
    }

    // Appends a field whether or not the tag holds it already: how tags are built, so a
    // value that happens to hold a later field's name cannot capture that field.
    ButtonTag& append(QStringView key, QStringView value) { return append(key, value, endOf(key)); }
    ButtonTag& append(QStringView key, QStringView value, QChar end)
    {
        appendTo(m_text, key, value, end);
        return *this;
    }
    // Room for a tag of that many characters, so that building one appends in place.
    ButtonTag& reserve(qsizetype size)
    {
        m_text.reserve(size);
        return *this;
    }
    // Appends the fields of another tag as they stand.
    ButtonTag& appendFields(QStringView fields)
    {
        m_text.append(fields);
        return *this;
    }

    // The same on tags held elsewhere, for loops over many of them (sorts, picture loads):
    // the value read is a view into text, valid while text is unchanged.
    static QStringView valueIn(QStringView text, QStringView key) { return valueIn(text, key, endOf(key)); }
    static QStringView valueIn(QStringView text, QStringView key, QChar end);
    static void setIn(QString& text, QStringView key, QStringView value) { setIn(text, key, value, endOf(key)); }
    static void setIn(QString& text, QStringView key, QStringView value, QChar end);
    static void appendTo(QString& text, QStringView key, QStringView value, QChar end);

private:
    QString m_text;
};
