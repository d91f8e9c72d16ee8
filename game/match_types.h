#pragma once
// Which axes a line probe examines.

namespace gemfall {

enum class FindSeparating { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };

}  // namespace gemfall
