/*
 * Gives the fixed starting values, equal to what view_options makes of an untouched ViewSettings;
 * a change to one set belongs in the other.
 */
#include "view_defaults.h"

namespace zob {

Tviewopties default_view_options() {
    Tviewopties o;
    o.Gnamen = true;
    o.VRnamen = true;
    o.Tnamen = true;
    o.Vnamen = true;
    o.Gaantal = true;
    o.Stappass = false;
    o.Vaantal = true;
    o.lijndikteG = 10 / 10.0;
    o.lijndikteV = 10 / 10.0;
    o.fontsizeG = 12;
    o.fontsizeV = 12;
    o.TekstAchtergrond = true;
    o.LockPlattegronden = true;
    o.VerbindingHandhaven = true;
    return o;
}

} // namespace zob
