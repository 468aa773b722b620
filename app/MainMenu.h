#pragma once
// The main menu, described once: the four menus of the menu bar and their entries, each with
// its object name, its text number and whether it can be chosen. The main window builds the
// menu from this table, and the tests check the built menu against it.

#include <array>
#include <span>

// One menu entry; text number -1 marks a separator.
struct MenuEntry
{
    const char *name;
    int text;
    bool enabled;
};

// clang-format off
inline constexpr MenuEntry FileMenuEntries[] = {
    { "menuFileNew", 100, false },     { "menuFileSep1", -1, true },
    { "menuFileOpen", 102, false },    { "menuFileReopen", 103, false },
    { "menuFileSep2", -1, true },      { "menuFileSave", 105, false },
    { "menuFileSaveAs", 106, false },  { "menuFileSep3", -1, true },
    { "menuFilePrint", 108, false },   { "menuFileSep4", -1, true },
    { "menuFileExit", 110, true },
};
inline constexpr MenuEntry CalcMenuEntries[] = {
    { "menuCalcTransformer", 200, true },  { "menuCalcResistance", 201, false },
    { "menuCalcCoil", 202, true },         { "menuCalcFilter", 203, false },
    { "menuCalcTransistors", 204, false }, { "menuCalcChips", 205, false },
    { "menuCalcFormulas", 206, false },    { "menuCalcMore", 207, false },
};
inline constexpr MenuEntry ToolsMenuEntries[] = {
    { "menuToolsOptions", 30, false },
};
inline constexpr MenuEntry HelpMenuEntries[] = {
    { "menuHelpHelp", 40, false }, { "menuHelpSep1", -1, true }, { "menuHelpAbout", 44, true },
};
// clang-format on

// One menu of the menu bar.
struct MenuInfo
{
    const char *name;
    int text;
    std::span<const MenuEntry> entries;
};

inline constexpr std::array<MenuInfo, 4> MainMenus {{
        {"menuFile", 1, FileMenuEntries},
        {"menuCalc", 2, CalcMenuEntries},
        {"menuTools", 3, ToolsMenuEntries},
        {"menuHelp", 4, HelpMenuEntries},
}};
