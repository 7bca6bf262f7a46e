#include "services/core/ButtonTag.h"

#include "services/core/modUtil_2.h"

#include <QVarLengthArray>

namespace {

// The field name as it stands in the tag, "KEY:", built without a heap allocation for the
// names tags use, as the sorts read a field of every picture.
class KeySep
{
public:
    explicit KeySep(QStringView key)
    {
        m_chars.append(key.data(), key.size());
        m_chars.append(QLatin1Char(':'));
    }
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<QChar, 24> m_chars;
};

}  // namespace

QChar ButtonTag::endOf(QStringView key)
{
    return key.compare(u"CMD", Qt::CaseInsensitive) == 0 ? QLatin1Char('`') : QLatin1Char(';');
}

QStringView ButtonTag::valueIn(QStringView text, QStringView key, QChar end)
{
    if (key.isEmpty())
        return {};
    return modUtil_2::fieldValue(text, KeySep(key).view(), end);
}

void ButtonTag::setIn(QString& text, QStringView key, QStringView value, QChar end)
{
    modUtil_2::setFieldValue(text, KeySep(key).view(), value, end);
}

void ButtonTag::appendTo(QString& text, QStringView key, QStringView value, QChar end)
{
    text.append(key).append(QLatin1Char(':')).append(value).append(end);
}
