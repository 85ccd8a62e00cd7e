// Fixtures of the generator tests: dictionaries written as lines or made by a
// seeded formula, slots given by column, row and length, and a checker of the
// properties every finished crossword must have.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/crossword_state.h"
#include "core/dictionary.h"

namespace zoreslov::testing {

// "WORD - clue" lines in UTF-8, loaded as the program loads its text.
std::unique_ptr<Dictionary> DictionaryFromLines(std::initializer_list<std::string_view> utf8Lines);

// `lines` entries of 3 to 9 letters drawn from the first alphabetSize letters
// of "ОЕАИНТСРВЛ", with a few lines the search must pass over (no dash, two
// letters, ten letters). Small alphabets give many crossings that fit and
// repeated words; small dictionaries give many dead ends.
std::unique_ptr<Dictionary> SyntheticDictionary(int lines, int alphabetSize, uint32_t seed);

// A cleared state with GridSize 20.
std::unique_ptr<CrosswordState> EmptyState();

std::vector<int32_t> Down(int column, int row, int length, int gridSize = kStandardGridSize);
std::vector<int32_t> Across(int column, int row, int length, int gridSize = kStandardGridSize);
int32_t Cell(int column, int row, int gridSize = kStandardGridSize);

// Rows 0 … n − 1 of LayoutCells (the accepted slots, in order of acceptance),
// the rest −1; SlotCount = n.
void SetLayoutRows(CrosswordState& state, const std::vector<std::vector<int32_t>>& rows);

// The slots in this order, as a ranked layout leaves them: SlotCells, SlotCount
// and the slot records (RecordSlots). LayoutCells gets the same rows.
void SetSlots(CrosswordState& state, const std::vector<std::vector<int32_t>>& slots);

// Every broken property of a finished crossword, one line each: cells in at
// most two slots, at most three crossing cells per slot, two slots sharing at
// most one cell, each accepted slot after the first crossing an earlier one,
// slots straight runs of 3 to 9 cells inside the grid, CellLetters agreeing
// with every word and empty elsewhere, distinct words, every slot filled.
std::vector<std::string> FinishedCrosswordFaults(const CrosswordState& state);

// The same kind of list for a search in progress: the filled slots are 0 … k − 1
// with k the number of filled slots, and a cell has a letter exactly when a
// filled slot contains it.
std::vector<std::string> PartialFillFaults(const CrosswordState& state);

std::string Utf8(std::string_view cp1251);
std::string Cp1251(std::string_view utf8);

}  // namespace zoreslov::testing
