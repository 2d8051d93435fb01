// The block of actions that follows a data file's "end" line:
//
//   actions 1
//   settlement 1 z 12.5
//   spring 4 x 2500
//   incline 7 30
//   temperature 12 40 1.2E-05
//   misfit 9 -3
//   end actions
//
// One action a line, the kinds in this order and each by node (x before z)
// or member. Readers of the older format never reach it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/actions.h"
#include "model/truss_model.h"

namespace truss {

// The actions in the file's order.
void SortActions(Actions& actions);

// The block's lines (CR LF ends), the actions sorted; empty for no actions.
std::string FormatActionsBlock(const Actions& actions);
// The block's lines alone, without "actions 1" and "end actions", LF ends:
// what `fenrik-batch actions` prints.
std::string ActionLines(const Actions& actions);

struct [[nodiscard]] ActionsBlockRead {
  bool ok = false;
  std::string message;  // why the block cannot be read, with its line, when !ok
  explicit operator bool() const { return ok; }
  Actions actions;
  bool found = false;  // the line after "end" starts a block, readable or not
};

// Reads what follows the last load record (content from offset, which lies
// on line firstLine): the "end" line, then a block when the line after it is
// "actions 1". No block is no actions; anything else after "end" is not
// read, as before. The actions must stand on model (CheckActions).
ActionsBlockRead ReadActionsBlock(std::string_view content, std::size_t offset,
                                  const TrussModel& model);

}  // namespace truss
