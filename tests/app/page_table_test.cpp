// The page table and the descriptions of the built pages: what the faces
// rely on when they make tabs, layouts and sub-commands from them.
#include "app/page_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dravina {
namespace {

TEST(PageTable, CaptionsAreUniqueAndOnlyBuiltPagesHaveAModel) {
  std::set<std::string_view> captions;
  int pages = 0;
  for (const TabEntry& tab : Tabs()) {
    EXPECT_TRUE(captions.insert(tab.Caption).second) << tab.Caption;
    EXPECT_FALSE(tab.Hint.empty()) << tab.Caption;
    EXPECT_EQ(tab.MakePage != nullptr, tab.Kind == TabKind::Page) << tab.Caption;
    pages += tab.Kind == TabKind::Page;
    // The tabs the window builds itself are main tabs.
    if (tab.Kind != TabKind::Page && tab.Kind != TabKind::Planned &&
        tab.Kind != TabKind::Unavailable) {
      EXPECT_EQ(tab.Place, TabPlace::Main) << tab.Caption;
    }
  }
  EXPECT_GE(pages, 3);
}

// Every built page: its tab title is its caption in the table, its
// sub-command name is unique, and its fields and options have distinct names
// (they are command-line options and focus targets, and so are the plot
// options), an option that enables or follows another names a switch of the
// same page.
TEST(PageTable, BuiltPagesDescribeThemselvesConsistently) {
  std::set<std::string> commands;
  for (const TabEntry& tab : Tabs()) {
    if (tab.Kind != TabKind::Page) continue;
    const PageModel page = tab.MakePage({});
    const PageLayout& layout = page.layout();
    EXPECT_EQ(layout.Title, tab.Caption);
    EXPECT_FALSE(layout.Summary.empty()) << layout.Name;
    EXPECT_TRUE(commands.insert(layout.Name).second) << layout.Name;

    std::set<std::string> names = {"check",   "force", "quiet",      "help",        "seed",
                                   "threads", "plots", "plot-width", "plot-height", "dpi"};
    auto add = [&](const std::string& name) {
      EXPECT_TRUE(names.insert(name).second) << layout.Name << ": " << name;
    };
    for (const auto& field : layout.Inputs) add(field.Name);
    if (layout.Subset) add(layout.Subset->Name);
    for (const auto& field : layout.Outputs) add(field.Name);
    for (const auto& option : layout.Options) add(option.Name);
    auto is_switch = [&](const std::string& name) {
      for (const auto& other : layout.Options)
        if (other.Name == name && other.Kind == OptionKind::Switch) return true;
      return false;
    };
    for (const auto& option : layout.Options) {
      if (!option.Enables.empty()) {
        EXPECT_TRUE(is_switch(option.Enables))
            << layout.Name << ": " << option.Name << " enables " << option.Enables;
      }
      if (!option.Follows.empty()) {
        EXPECT_TRUE(is_switch(option.Follows) && option.Follows != option.Name)
            << layout.Name << ": " << option.Name << " follows " << option.Follows;
      }
    }
  }
}

}  // namespace
}  // namespace dravina
