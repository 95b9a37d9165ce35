/*
 * Feeds key presses to the presenter and checks both what they do and whether they are taken.
 * KeyPressed returns true when the presenter has used up the key and false when it is left to the
 * window, and the result depends on the key, Ctrl, the focus and whether work is running. The
 * bindings come from KeyBindings, so a new one is tested without a new case here. Tests that
 * expect no effect compare the size of window.log before and after the keys.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "present/menu_table.h"
#include "tests/present/command_effects.h"
#include "tests/present/presenter_fixture.h"

// Names the cases in the test list.
void PrintTo(const c_keyBinding& binding, std::ostream* out);

namespace {

using Texts = std::vector<std::string>;

// Builds the test name of a binding from Ctrl and the key's text, so Ctrl with del gives CtrlDel.
std::string KeyName(const c_keyBinding& binding)
{
    // The numeric value of c_key picks the text, so the order here has to follow that enum, and a
    // new key needs its text at the matching place.
    static const char* const names[] = {"A", "Del", "Esc", "F3", "F4", "F5", "F6", "F7", "Enter"};
    return std::string(binding.control ? "Ctrl" : "") + names[static_cast<int>(binding.key)];
}

}  // namespace

// Defined outside the unnamed namespace because GoogleTest looks for it in the namespace of
// c_keyBinding.
void PrintTo(const c_keyBinding& binding, std::ostream* out)
{
    *out << KeyName(binding);
}

namespace {

class KeyEffect : public c_presenterTest, public ::testing::WithParamInterface<c_keyBinding> {};

// A key has the effect of its command wherever the focus is but in the filter box.
TEST_P(KeyEffect, IsItsCommands)
{
    PrepareCommandState(*this);
    EXPECT_TRUE(presenter->KeyPressed(GetParam().key, GetParam().control, c_focus::elsewhere));
    // The expected effect is looked up by the command, not by the key, so a key that ran some
    // other command would fail here.
    EffectOf(GetParam().command).expect(*this);
}

INSTANTIATE_TEST_SUITE_P(EachKey, KeyEffect, ::testing::ValuesIn(KeyBindings()),
                         [](const ::testing::TestParamInfo<c_keyBinding>& named) { return KeyName(named.param); });

class Keys : public c_presenterTest {};

TEST_F(Keys, OnlyTheKeysOfTheTableAreUsed)
{
    Start();
    AddRows({{"a", "/d/a.nif"}});
    const int calls = window.log.Size();
    // F5, Ctrl+A and Esc are bound, but not with these modifiers, and Enter is not used outside
    // the filter box; false leaves the key to the window.
    EXPECT_FALSE(presenter->KeyPressed(c_key::enter, false, c_focus::elsewhere));
    EXPECT_FALSE(presenter->KeyPressed(c_key::f5, true, c_focus::elsewhere));
    EXPECT_FALSE(presenter->KeyPressed(c_key::a, false, c_focus::elsewhere));
    EXPECT_FALSE(presenter->KeyPressed(c_key::escape, true, c_focus::filterBox));
    EXPECT_EQ(window.log.Size(), calls);
}

TEST_F(Keys, AKeyOfADisabledCommandIsTakenAndDoesNothing)
{
    Start();
    const int calls = window.log.Size();
    // No rows were added, so both commands are disabled. The keys still count as taken, which
    // keeps the window from using them for something else.
    EXPECT_TRUE(presenter->KeyPressed(c_key::del, true, c_focus::elsewhere));
    EXPECT_TRUE(presenter->KeyPressed(c_key::f7, false, c_focus::elsewhere));
    EXPECT_EQ(window.log.Size(), calls);
    EXPECT_TRUE(window.dialogs.questions.empty());
}

// In the filter box, Del, Ctrl+Del and Ctrl+A edit its text as in any text box; the other
// keys of the table still run their commands.
TEST_F(Keys, TheFilterBoxKeepsItsEditingKeys)
{
    Start();
    AddRows({{"apple", "/d/apple.nif"}, {"pear", "/d/pear.nif"}, {"apricot", "/d/apricot.nif"}});
    window.list.TypeFilter("ap");
    // New rows go on top, so the filter shows apricot and apple, and row 0 is apricot.
    window.list.SelectOnly({0});
    const int calls = window.log.Size();
    EXPECT_FALSE(presenter->KeyPressed(c_key::del, false, c_focus::filterBox));
    EXPECT_FALSE(presenter->KeyPressed(c_key::del, true, c_focus::filterBox));
    EXPECT_FALSE(presenter->KeyPressed(c_key::a, true, c_focus::filterBox));
    EXPECT_EQ(window.log.Size(), calls);
    // The count includes pear, which the filter hides.
    EXPECT_EQ(presenter->List().List().RowCount(), 3);
    EXPECT_EQ(window.list.Selected(), (std::vector<int>{0}));
    EXPECT_TRUE(window.dialogs.questions.empty());

    EXPECT_TRUE(presenter->KeyPressed(c_key::f3, false, c_focus::filterBox));
    EXPECT_EQ(window.dialogs.textLists.size(), 1u);
    // Elsewhere the same keys are the list's.
    EXPECT_TRUE(presenter->KeyPressed(c_key::a, true, c_focus::elsewhere));
    EXPECT_EQ(window.list.Selected(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(presenter->KeyPressed(c_key::del, false, c_focus::elsewhere));
    // Ctrl+A selected the two rows shown, so Del removes apricot and apple and the hidden pear is
    // left.
    EXPECT_EQ(presenter->List().List().RowCount(), 1);
}

TEST_F(Keys, WhileWorkRunsEscCancelsAndOtherKeysDoNothing)
{
    UseGameData();
    Start();
    AddRows({{"a", "/d/a.nif"}, {"b", "/d/b.nif"}});
    std::vector<bool> taken;
    // A start value of -1 tells a callback that did not run from one that saw no calls.
    int callsDuringWork = -1;
    // The callback runs inside Execute while the reading is under way, and so stands for keys
    // pressed during long work.
    window.frame.inputWhileWorking.push_back([&] {
        const int before = window.log.Size();
        for (const c_keyBinding& binding : KeyBindings()) {
            if (binding.key != c_key::escape) {
                taken.push_back(presenter->KeyPressed(binding.key, binding.control, c_focus::elsewhere));
            }
        }
        taken.push_back(presenter->KeyPressed(c_key::enter, false, c_focus::filterBox));
        callsDuringWork = window.log.Size() - before;
        // Esc comes last because it cancels the work, and after the count is taken because its own
        // calls are not to be part of it.
        taken.push_back(presenter->KeyPressed(c_key::escape, false, c_focus::filterBox));
    });
    presenter->Execute(cmdReadNifFiles);
    // Every binding but Esc, then Enter and Esc: with n bindings that makes n - 1 + 2 = n + 1
    // keys, and all are taken.
    EXPECT_EQ(taken, std::vector<bool>(KeyBindings().size() + 1, true));
    EXPECT_EQ(callsDuringWork, 0);
    // Esc stopped the reading before it found anything, and did not close the window.
    EXPECT_EQ(window.frame.StatusText(), "Reading cancelled after 0 entries");
    EXPECT_TRUE(window.dialogs.questions.empty());
    EXPECT_EQ(presenter->List().List().RowCount(), 2);
    EXPECT_EQ(window.frame.closesPosted, 0);
}

// Esc in the filter box clears a filter that is set; anywhere else, or with the box empty,
// it is the key of Exit.
struct c_escCase {
    const char* name;
    const char* filter;
    c_focus focus;
    // True when Esc is to empty the filter; false when it is to ask for the window to close and
    // leave the filter text alone.
    bool cleared;
};

void PrintTo(const c_escCase& esc, std::ostream* out)
{
    *out << esc.name;
}

class EscInTheFilterBox : public c_presenterTest, public ::testing::WithParamInterface<c_escCase> {};

TEST_P(EscInTheFilterBox, ClearsTheFilterOnlyWhenItHoldsText)
{
    const c_escCase& esc = GetParam();
    Start();
    AddRows({{"apple", "/d/apple.nif"}, {"pear", "/d/pear.nif"}});
    window.list.TypeFilter(esc.filter);
    EXPECT_TRUE(presenter->KeyPressed(c_key::escape, false, esc.focus));
    if (esc.cleared) {
        EXPECT_EQ(window.list.filterText, "");
        EXPECT_FALSE(presenter->List().Filtering());
        // Both rows are back in list order, the one added last on top.
        EXPECT_EQ(window.list.Names(), (Texts{"pear", "apple"}));
        EXPECT_EQ(window.list.countText, "2 NIFs");
        EXPECT_EQ(window.frame.closesPosted, 0);
    } else {
        EXPECT_EQ(window.list.filterText, esc.filter);
        // Closing is posted rather than done at once, so the window is still there to be checked.
        EXPECT_EQ(window.frame.closesPosted, 1);
    }
}

const c_escCase kEscCases[] = {
    {"FilterSetFocusInBox", "app", c_focus::filterBox, true},
    {"FilterSetFocusElsewhere", "app", c_focus::elsewhere, false},
    {"FilterEmptyFocusInBox", "", c_focus::filterBox, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, EscInTheFilterBox, ::testing::ValuesIn(kEscCases),
                         [](const ::testing::TestParamInfo<c_escCase>& named) { return std::string(named.param.name); });

}  // namespace
