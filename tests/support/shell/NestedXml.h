// XML nested as deep as asked, for the tests of files damaged into endless nesting.
#pragma once

#include <string>

namespace test {

// levels elements of that name, each the only child of the one outside it, with inner
// innermost: "<a><a>inner</a></a>" for two.
inline std::string nestedXml(int levels, const std::string& inner = "", const std::string& name = "a") {
  std::string text;
  text.reserve(size_t(levels) * (2 * name.size() + 5) + inner.size());
  for (int i = 0; i < levels; ++i) text += "<" + name + ">";
  text += inner;
  for (int i = 0; i < levels; ++i) text += "</" + name + ">";
  return text;
}

}  // namespace test
