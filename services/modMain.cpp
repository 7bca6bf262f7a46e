/*
 * Counts one character in a text, capped at 32767 to fit qint16; a pattern that is not exactly one
 * character gives 0.
 */
#include "modMain.h"

namespace modMain {

qint16 nCountChar(const QString& text, const QString& character)
{
    if (character.size() != 1)
        return 0;
    return qint16(qMin<qsizetype>(text.count(character.at(0)), 32767));
}

}  // namespace modMain
