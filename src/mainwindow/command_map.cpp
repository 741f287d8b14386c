/*
 * Holds the menu and the tool bar as two constant tables and gives out read-only views of them.
 * Commands are named by text, so the compiler does not check that a name belongs to an existing
 * command; whoever changes a name must also change the place that looks it up.
 */
#include "command_map.h"

namespace zob {

namespace {

// Each row gives menu, item text, shortcut, command and hint, with empty strings for what is
// absent. Rows of one menu stand together. The row in "Bewerk" with a null text has no command
// either, so test the pointer before making a string of it.
constexpr MenuCommand kMenu[] = {
    {"Bestand", "Nieuw", "", "nieuwClick", ""},
    {"Bestand", "Open", "", "OpenClick", ""},
    {"Bestand", "Open recent", "", "MRUFiles1Click", ""},
    {"Bestand", "Opslaan", "Ctrl+S", "opslaan1Click", ""},
    {"Bestand", "Opslaan als", "", "opslaanals1Click", ""},
    {"Bestand", "Opslaan als (2018 formaat)", "", "miOpslaan2018Click", ""},
    {"Bestand", "Import pdf/bitmap", "", "importbitmap", ""},
    {"Bestand", "Print rapport (pdf)", "", "printenClick", ""},
    {"Bestand", "Exit", "", "ExitClick", ""},
    {"Bewerk", "Zoeken", "Ctrl+F", "miZoekClick", ""},
    {"Bewerk", "Sneltrap (standaard model maken)", "Ctrl+I", "miQuickTrapClick", ""},
    {"Bewerk", "Tekst invoegen (label)", "Ctrl+T", "miTekstClick", ""},
    {"Bewerk", nullptr, "", "", ""},
    {"Bewerk", "Herteken model", "", "miHertekenenClick", "Het gehele model wordt opnieuw opgebouwd"},
    {"Instellingen", "Formulier openen", "", "miInstellingClick", ""},
    {"Extra", "Help", "", "helpClick", ""},
    {"Extra", "About", "", "Info1Click", ""},
};

// Each row gives button text, hint and command. The text is no key: "gebied" and "trappenhuis"
// both occur twice, for a polygon and a rectangle, and only the command tells them apart.
constexpr ToolCommand kTools[] = {
    {"gebied", "Aanmaken van veelhoekige gebieden (sub-brandcompartimenten): activeren met esc-toets",
     "toolbutton8"},
    {"gebied", "Aanmaken van rechthoekige gebieden (sub-brandcompartimenten): activeren met esc-toets",
     "toolbutton10"},
    {"trappenhuis", "Aanmaken van veelhoekige trapdelen (per verdieping): activeren met esc-toets",
     "trappoly"},
    {"trappenhuis", "Aanmaken van rechthoekige trapdelen (per verdieping): activeren met esc-toets",
     "toolbutton11"},
    {"verbinding",
     "Aanmaken verbinding tussen gebieden en/of trapdelen zoals deuren, gangen, vides, tredes: activeren met "
     "esc-toets",
     "toolbutton7"},
    {"uitgang", "Aanmaken van uitgangen naar aansluitend terrein: activeren met esc-toets", "toolbutton4"},
    {"text", "Aanmaken van teksten/labels: activeren met esc-toets", "BitBtn9Click"},
    {"Sneltrap", "Snel aanmaken van een geheel trappenhuis (alle bouwlagen in 1 keer)", "btQuickTrapClick"},
    {"[] -> O", "Geselecteerde rechthoek(en) omvormen tot veelhoek(en)", "btRH2PolyClick"},
    {"copie", "Copieren van geselecteerde objecten : afsluiten met esc-toets", "toolbutton15"},
    {"verplaats", "Verplaatsen van geselecteerde objecten", "toolbutton16"},
    {"zoom", "Zoom in tot alle objecten (net) zichtbaar zijn (alternatief voor scroll-wiel)", "toolbutton17"},
    {"> 100", "Show deuren die in enig scenario door meer dan 100 pers worden gepasseerd", "BitBtn12Click"},
};

} // namespace

// The table has static storage, so the view stays valid for the whole program, and its length
// follows the array when rows are added.
std::span<const MenuCommand> menu_commands() {
    return kMenu;
}

// Gives the same kind of lasting view as menu_commands, in table order.
std::span<const ToolCommand> tool_commands() {
    return kTools;
}

} // namespace zob
