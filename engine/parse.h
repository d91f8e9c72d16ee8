#pragma once
// Whole-text number reading for command lines and scripts: the text must be the number and
// nothing else ("12", "-3", "0.25"), else the answer is false.
#include <string>

namespace engine {

bool ParseInt(const std::string& text, long long& out);
bool ParseDouble(const std::string& text, double& out);

}  // namespace engine
