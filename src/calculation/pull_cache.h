#pragma once

#include "calculation/track.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

// What the pull of a time step looks up over and over, kept ready instead of recomputed: the kinds of
// the areas and connections and the fire zone as flags by position (the record texts stay what is
// shown and written), a visited list that a walk clears by starting a new generation, and the tracks
// of the requests, reused from one origin to the next.

namespace zob {

struct Model;
struct Calculation;

// One inflow neighbour entry as the persons-reachable walks read it.
struct WalkEdge {
    int gebied = 0;
    int verbinding = 0;
    bool heen = false;

    bool operator==(const WalkEdge&) const = default;
};

// Flags by position, taken from the record texts when a run is prepared.
struct RunFlags {
    // The model and fire zone they were taken from; a different one takes them anew.
    int gebieden = -1;
    int verbindingen = -1;
    std::string B0str;

    // Per area position.
    std::vector<char> trappenhuis;  // soort "trappenhuis"
    std::vector<char> vloer;        // soort "gebied"
    std::vector<char> trapeindeNee; // trapeinde "NEE"
    std::vector<char> trapeindeJa;  // trapeinde "JA"
    std::vector<char> brandzone;    // in B0str
    // Per connection position, from typeheen.
    std::vector<char> trap;     // holds "trap"
    std::vector<char> opentrap; // holds "opentrap"
    std::vector<char> vide;     // holds "vide"

    // The inflow neighbour entries a persons-reachable walk may enter, by area position, in list order:
    // those of area i are entries walkBegin[i] to walkBegin[i + 1] - 1. A walk never enters a
    // stairwell part, so those entries are left out. An entry whose position, area or connection does
    // not exist stands as a broken edge (area -1, verbinding the entry's position) that ends the
    // area's edges, so that a walk reaching it stops with the same error as on the records.
    std::vector<int> walkBegin;
    std::vector<WalkEdge> walkEdges;
    // Whether any area's entries end in a broken edge.
    bool brokenEdge = false;
    // The part of the building each area position belongs to: areas joined, either way, by the walk
    // edges of areas that are no stairwell part share a part. A walk follows no other edges, so it never
    // leaves the part of the area it starts in; each stairwell part is a part of its own.
    std::vector<int> walkPart;
    int walkParts = 0;
    // Per part: whether its walk edges form a forest, each connection one edge that joins the two ends
    // of its record. A walk there reaches the areas behind an edge by that edge only, so what it counts
    // behind the edge is the same in every walk that enters it with the same cap.
    std::vector<char> treePart;
    // Per connection position: whether a walk behind it in a forest part may reuse what earlier walks
    // counted. It is one of the part's edges, or its ends lie in different parts: the end a walk starts
    // with as visited then blocks no way that a walk entering the same area by an edge would take.
    std::vector<char> treeRoot;
    // Per connection position, the parts of its ends (2j and 2j + 1); -1 for an end outside the model
    // or a second end in the part of the first.
    std::vector<int> connectionParts;

    bool operator==(const RunFlags&) const = default;
};

// A walk's visited list: an area is visited when its mark equals the walk's generation.
struct VisitedAreas {
    std::vector<unsigned> mark;
    unsigned generation = 0;

    bool operator==(const VisitedAreas&) const = default;
};

// An area whose walk edges a persons-reachable walk has still to try, with the cap of its branch.
struct WalkFrame {
    const WalkEdge* volgende = nullptr;
    const WalkEdge* eind = nullptr;
    int cap = 0;
    int gebied = 0;
};

// A walk frame that also notes what it takes to keep the count behind its edge: the edge's key, the
// cap it was entered with, the count before it, whether the count would be the same with any larger
// cap (vast), and whether its cap was the edge's own rather than what the area before it left (eigenCap).
struct MemoFrame : WalkFrame {
    int sleutel = 0;
    int tak = 0;
    int begin = 0;
    bool vast = true;
    bool eigenCap = false;
};

// What a walk counted behind a connection in one direction (key 2 × connection + heen): waarde, for
// every cap from vanaf to tot, as long as the part's tick is still tik.
struct WalkMemo {
    int waarde = 0;
    int vanaf = 0;
    int tot = 0;
    std::uint64_t tik = 0;
};
inline constexpr int kAlleCaps = std::numeric_limits<int>::max();

// Counts behind connections kept while a time step's pull runs, for walks in forest parts. A part gets
// a new tick whenever something a walk reads there changes: for the walks on start values the run caps
// that close an edge (the only current values they read), for those on current values the persons and
// the caps. Results kept under an older tick no longer hold.
struct WalkMemos {
    std::uint64_t tik = 0;
    std::vector<std::uint64_t> startTik;
    std::vector<std::uint64_t> nowTik;
    std::vector<WalkMemo> start;
    std::vector<WalkMemo> now;
};

// Per walk part, while a time step's pull runs: whether nobody stands in any of its areas, on the
// step's start values and on the current values. A walk in an empty part counts nobody, whatever way it
// takes. A part known to be empty on current values stops being so as soon as persons are moved into or
// out of one of its areas.
struct EmptyParts {
    bool active = false;
    std::vector<char> start;
    std::vector<char> now;
};

struct PullCache {
    RunFlags flags;
    VisitedAreas visited;
    // The open areas of the running walk.
    std::vector<WalkFrame> walkStack;
    std::vector<MemoFrame> memoStack;
    EmptyParts emptyParts;
    WalkMemos memos;
    // The tracks of the origins whose requests are under way (a fill request starts one inside
    // another's chain); a deque, so that a new one leaves the others where they are.
    std::deque<Tspoor> tracks;
    std::size_t tracksInUse = 0;
    // Per track, by area position: how many of its entries 1 to the depth at hand pass a connection
    // that ends at the area (entries with a positive V_index). A split asks this for every neighbour;
    // reading the connection of every entry instead cost a pass over the whole chain each time. All
    // zero while no request of the track is under way.
    std::deque<std::vector<int>> trackAreas;

    // The walk stacks are scratch that every walk starts afresh (their frames point into the walk edges
    // of the cache they were made in), and the empty parts, kept counts and track areas hold only while a
    // pull runs, so none of them is part of the state.
    bool operator==(const PullCache& o) const {
        return flags == o.flags && visited == o.visited && tracks == o.tracks && tracksInUse == o.tracksInUse;
    }
};

// Takes the flags of the model's records and of the fire zone c.B0str.
void take_run_flags(const Model& m, Calculation& c);

// The flags, taken anew when the model's size or the fire zone has changed since they were taken.
const RunFlags& run_flags(const Model& m, Calculation& c);

} // namespace zob
