// The note of a box whose text does not read wholly as a number, in the
// language in use: the box's tooltip in the input windows and the end of its
// line in the model view's list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/box_reading.h"

namespace toolkit {

// "10 と読みました（カンマで数値が終わります）。", "Read as 10: the comma ends the
// number."
std::string MisreadNoteText(const truss::Misreading& misreading);
// The note of a box holding the text; none when it reads as it stands.
// taken is the value kept in place of the one read (E0's last number).
std::optional<std::string> MisreadNote(std::string_view text,
                                       std::optional<double> taken = std::nullopt);

}  // namespace toolkit
