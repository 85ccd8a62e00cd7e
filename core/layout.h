// Layout generation: random slots of 3 to 9 cells on the square working grid,
// kept only when they cross the structure by fixed rules (a cell lies in at
// most two slots, a slot has at most three crossing cells, two slots share at
// most one cell, every slot after the first crosses an earlier one). Vertical
// and horizontal attempts alternate, vertical first. The kept slots are then
// ranked (longer first, then more crossed, then earlier), which fixes the
// word numbers and the order in which the search fills them.
//
// Under the newspaper rule (the default) a slot is also kept only when it
// touches no other word except where it crosses it (core/newspaper_rule.h),
// and a finished layout is made denser before it is ranked: a word crossed
// only once cannot be settled when two words fit its clue, so each slot
// crossed once, the long ones first, is replaced by a slot crossing two or
// three others where that leaves fewer such slots. A layout that still has a
// slot of kMinDoublyCrossedLength letters or more crossed once, or more than
// MaxSingleCrossed slots crossed once, is given up for a new one.
#pragma once

#include <cstdint>

#include "core/crossword_state.h"
#include "core/generation.h"
#include "core/random_source.h"

namespace zoreslov {

inline constexpr int kLayoutCycles = 300;
inline constexpr int kLayoutAttemptsPerPhase = 500;
inline constexpr int kMinSlotLength = 3;
inline constexpr int kMaxSlotLength = 9;
// Under the newspaper rule a slot this long crosses at least two others.
inline constexpr int kMinDoublyCrossedLength = 6;

// Under the newspaper rule: how many slots of a wordCount-slot layout may
// cross only one other (a tenth, rounded down).
int MaxSingleCrossed(int wordCount);

// A dictionary of fewer entries fills densely crossed layouts slowly: 20
// words from a list of 1000 took 12 s at the median, against 0.1 s when words
// may cross once (and 0.2 s from 1500 words crossed densely).
inline constexpr int32_t kDenseLayoutEntries = 1500;

// The rule a fill from a dictionary of `dictionaryEntries` entries lays its
// layouts by: LooseNewspaper for Newspaper below kDenseLayoutEntries, else
// the rule asked for.
LayoutRule EffectiveLayoutRule(LayoutRule rule, int32_t dictionaryEntries);

// Lays out at most wordCount slots: LayoutCells, SlotCells, SlotCount and the
// layout fields of slots 0 … SlotCount − 1 (Filled false). SlotCount is below
// wordCount when the cycles ran out. True when the layout can be filled as it
// is: wordCount slots and, under the newspaper rule, crossed enough
// (LayoutCrossedEnough). Continues the random stream it is given; it never
// reseeds. Needs 1 ≤ GridSize ≤ kMaxGridSize and wordCount < kLayoutRows.
bool GenerateLayout(CrosswordState& state, RandomSource& random, int wordCount, const GenerationHooks& hooks,
                    LayoutRule rule = LayoutRule::Newspaper);

// GenerateLayout repeated until it gives a layout that can be filled; each
// one given up (short, or not crossed enough) counts once more in
// VariantCounter. False when InterruptRequested was set after such a layout
// (the state then holds it).
bool GenerateFullLayout(CrosswordState& state, RandomSource& random, int wordCount, const GenerationHooks& hooks,
                        LayoutRule rule = LayoutRule::Newspaper);

// Whether rows 0 … SlotCount − 1 of LayoutCells have no slot of
// kMinDoublyCrossedLength letters or more crossed once and at most
// MaxSingleCrossed(SlotCount) slots crossed once.
bool LayoutCrossedEnough(const CrosswordState& state);

// The cells of a candidate from `start` downwards (vertical) or rightwards
// (horizontal); false as soon as one would leave the grid at the bottom or
// the right edge.
bool CandidateCells(int32_t gridSize, int32_t start, int length, bool horizontal, int32_t* cells);

// Whether the layout keeps a candidate inside the grid, given the accepted
// rows 0 … SlotCount − 1 of LayoutCells: at most 3 crossings counted, no
// accepted row sharing two of its cells, then the first slot always, the
// second only when crossing once, a later one when crossing 1 to 3 times, and
// LayoutAcceptable for all but the first. Under the newspaper rule the
// candidate must also keep that rule. `cells` is a straight run, as
// CandidateCells gives it.
bool CandidateAcceptable(const CrosswordState& state, int length, const int32_t* cells,
                         LayoutRule rule = LayoutRule::Newspaper);

// Whether adding the candidate's cells as row acceptedCount to the accepted
// rows 0 … acceptedCount − 1 of LayoutCells keeps every cell in at most two
// slots and every slot, accepted ones included, at most three crossing cells.
bool LayoutAcceptable(const CrosswordState& state, int acceptedCount, int candidateLength,
                      const int32_t* candidateCells);

// 100 × length + the number of entries of the other accepted rows of
// LayoutCells equal to one of row's cells.
int LayoutScore(const CrosswordState& state, int row);

// Copies the SlotCount accepted rows of LayoutCells into SlotCells, highest
// LayoutScore first, the earlier row on ties; the other rows become −1.
void RankLayout(CrosswordState& state);

// Layout fields of slots 0 … SlotCount − 1 from SlotCells: Filled, Cells,
// Length, Coverage and CrossingSlot.
void RecordSlots(CrosswordState& state);

}  // namespace zoreslov
