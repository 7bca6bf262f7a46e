#pragma once

#include "services/core/modUtil_2.h"

#include <QString>
#include <QStringView>

// A button tag: the fields "NAME:value;" that a bar button or pool picture carries, in any
// order, with the command ended by a backtick because commands hold semicolons
// ("KEY:Line;BMP:Line;TIP:Line;CMD:LINE;;`POS:200;BMPPATH:#Icons\a.bmp;"). Every reader and
// writer of a button's fields goes through here.
//
// A field is found only where a field starts (the tag's start, or right after the end mark
// of the field before), so a value holding another field's name ("see CMD:x") stays a
// value. A value never holds its own end mark: a ";" in a tooltip or a backtick in a
// command is kept in the tag in an escaped form and given back as it was by every read.
// The escape is a character that no text of a host's file can hold (the files are read
// from Windows-1252, whose characters lie outside the private use area), and an escape
// typed by a user is itself escaped, so every text comes back unchanged. A value without
// its end mark after it reads as empty. Field names are given as they stand in the tag, in
// upper case, without the colon.
class ButtonTag
{
public:
    ButtonTag() = default;
    explicit ButtonTag(QString text) : m_text(std::move(text)) { }

    // The tag as stored, escapes included: for keeping, comparing and carrying whole.
    const QString& text() const { return m_text; }
    QString take() { return std::move(m_text); }

    // The end mark of a field: a backtick for CMD, ";" for every other.
    static QChar endOf(QStringView key);

    // The value of a field as it was set; empty when the field is absent or its end mark
    // is missing.
    QString value(QStringView key) const { return valueIn(m_text, key); }

    // Sets the field at the first place a field of that name starts, in place; a field the
    // tag lacks is added after its last field.
    ButtonTag& set(QStringView key, QStringView value)
    {
        setIn(m_text, key, value);
        return *this;
    }

    // Appends a field whether or not the tag holds it already: how tags are built.
    ButtonTag& append(QStringView key, QStringView value)
    {
        appendTo(m_text, key, value);
        return *this;
    }
    // Room for a tag of that many characters, so that building one appends in place.
    ButtonTag& reserve(qsizetype size)
    {
        m_text.reserve(size);
        return *this;
    }
    // Appends the fields of another tag as they are stored.
    ButtonTag& appendFields(QStringView fields)
    {
        m_text.append(fields);
        return *this;
    }

    // Whether the tag names a picture: a key, and a picture's name or path. A drag text
    // that names none (text or a file from another program, which holds none of the
    // fields) has nothing to put on a bar or into a pool.
    bool namesPicture() const
    {
        return namesPicture(
            storedValueIn(m_text, u"KEY"), storedValueIn(m_text, u"BMP"), storedValueIn(m_text, u"BMPPATH"));
    }
    static bool namesPicture(QStringView key, QStringView bmp, QStringView bmpPath)
    {
        return !key.isEmpty() && !(bmp.isEmpty() && bmpPath.isEmpty());
    }

    // The same on tags held elsewhere, for loops over many of them (sorts, picture loads).
    static QString valueIn(QStringView text, QStringView key) { return unescaped(storedValueIn(text, key)); }
    static void setIn(QString& text, QStringView key, QStringView value);
    static void appendTo(QString& text, QStringView key, QStringView value);

    // A value as the tag stores it, a view into text valid while text is unchanged. It is
    // the value itself unless the value holds its end mark or an escape, so it serves for
    // numbers and marks ("1", "Separator") and for moving a value between fields of the
    // same name (setStoredIn); any other text is read with valueIn.
    static QStringView storedValueIn(QStringView text, QStringView key)
    {
        return key.isEmpty() ? QStringView() : modUtil_2::fieldValue(text, key, kSeparator, endOf(key));
    }
    static void setStoredIn(QString& text, QStringView key, QStringView stored)
    {
        modUtil_2::setFieldValue(text, key, stored, kSeparator, endOf(key));
    }

    // A value in its stored form for a field of that name, and back.
    static QString stored(QStringView key, QStringView value);
    static QString unescaped(QStringView stored);

    // Calls f(name, stored value) for each field in the order they stand, as the readers
    // find them; a field without its end mark ends the walk, with an empty value. False
    // when the tag is not whole fields alone: text at a field start that is no field, or
    // a field without its end mark.
    template <typename F> static bool forEachField(QStringView text, F f)
    {
        modUtil_2::TagField field;
        qsizetype p = 0;
        bool whole = true;
        while (modUtil_2::nextField(text, p, kSeparator, field)) {
            if (field.start != p)
                whole = false;
            const QStringView name = text.mid(field.start, field.valueStart - 1 - field.start);
            if (field.end < 0) {
                f(name, QStringView());
                return false;
            }
            f(name, text.mid(field.valueStart, field.end - field.valueStart));
            p = field.next;
        }
        return whole && field.start == p && p == text.size();
    }

    static constexpr QChar kSeparator = QChar(u':');

private:
    QString m_text;
};
