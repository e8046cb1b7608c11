#pragma once

// One sampled point of a borrowed lane of a reconstruction (a row of table
// PassagewayLanePoint), owned by the reconstruction; read in ascending number.
struct PassagewayLanePoint
{
    int passagewayLanePointId = 0;
    int reconstructionId = 0;
    int laneId = 0;
    int status = 0;
    double x = -1.0;
    double y = -1.0;
    double z = -1.0;
    int number = -1;
};
