#ifndef PCTAVIN_CGM_TILEARRAYSTATE_H
#define PCTAVIN_CGM_TILEARRAYSTATE_H

// Whether a tile array is open among the elements being read, and what its
// BEGIN TILE ARRAY announced: the tiles to come and the cells of each. The
// tiles count themselves against it; END TILE ARRAY and END PICTURE close it.
struct tileArrayState {
    bool open = false;
    long long tilesAnnounced = 0;
    long long tilesRead = 0;
    long long cellsPerTileInPath = 0;
    long long cellsPerTileInLine = 0;
};

#endif
