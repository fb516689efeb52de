#pragma once
// ShipGroups whose texts are as wide as the windows and pages that show them can meet.

#include "mission/app_state.h"
#include "mission/records.h"

#include <cstdint>

namespace velnok::testing {

// Names in capitals, and names of the widest letters fonts have.
inline const char* const kWideNames[] = {
    "STAR DESTROYER A",
    "ASSAULT GUNBOATS",
    "WWWWWWWWWWWWWWWW",
    "@@@@@@@@@@@@@@@@",
    "\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6\xc6",
    "Imperial Convoy"};

// The row texts as wide as they get: the longest entry of each list, or every number at the
// end of its range (`extreme`), the player's mark, a wide name.
inline void WidestRows(AppState& st, std::int16_t extreme) {
    for (int n = 1; n <= 16; ++n) {
        ShipGroup& g = st.ShipGroups[n];
        SetFieldText(g.designation, kWideNames[n % 6]);
        g.player_craft = 1;
        if (extreme == 0) {
            g.craft_count = 6, g.wave_count = 9;
            g.objective = 14;                              // "Special Identified"
            g.orders = 25;                                 // "Attack Sats and Mines"
            g.arrival_group = 15, g.arrival_condition = 3; // "Engaged by Enemy"
            g.primary_target = 15, g.secondary_target = 15;
            g.arrival_delay = 239, g.mothership = 15;
            continue;
        }
        for (std::int16_t* field :
             {&g.craft_count, &g.wave_count, &g.objective, &g.orders, &g.arrival_group,
              &g.arrival_condition, &g.primary_target, &g.secondary_target, &g.arrival_delay,
              &g.mothership, &g.status})
            *field = extreme;
    }
}

} // namespace velnok::testing
