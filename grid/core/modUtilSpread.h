#pragma once

#include <QString>

class Spread;
class FilterEngine;

// Helpers that work on any grid: delete a row and keep a row selected, select a row or a
// cell, clear the selection, filter a column through the grid's find, filter and sort tool,
// find a text or a first letter in a column and select the row found. Rows count from 1;
// a column of -1 stands for the whole row.
namespace modUtilSpread {

void DeleteRow(Spread& spr, int row, bool bRedraw, bool bHourglass);
void SelectSprRow(Spread& spr, int row, int col, bool bAdding);
void SelectSprCell(Spread& spr, int col, int row);
void ClearSprSelection(Spread& spr);
void FilterSpreadByColumn(Spread& spr, FilterEngine& tool, const QString& text, int col);
void FindNextInSpreadLike(Spread& spr, const QString& text, int col);
bool bFindAndSelectInSpread(
    Spread& spr, int col, const QString& text, int startRow, bool bCaseSensitive, bool bSelect, bool bScroll);
bool bFindAndSelectInSpreadLike(
    Spread& spr, int col, const QString& text, int startRow, bool bCaseSensitive, bool bSelect, bool bScroll);
int nFindAndSelectInSpread(Spread& spr, int col, const QString& text, int startRow, bool bLike, bool bCaseSensitive,
    bool bSelect, bool bScroll);
int nFindFirstCharacterAndSelectInSpread(Spread& spr, int col, const QString& character, int startRow, bool bSelect);

// The one message for a search text that is not a valid pattern ("[" without "]", a range
// written high to low); the search then selects or removes nothing.
void ShowInvalidPattern(const QString& text);

}  // namespace modUtilSpread
