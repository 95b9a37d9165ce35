#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/writers/full_data_set.h"

// The least work that writing the outputs of a command takes, on one thread and with
// plain zlib: read each file's stored bytes, inflate them when compressed, make its
// folders and write it. Commands are measured against it in the same run.
class c_floorCopier {
public:
    c_floorCopier() = default;
    ~c_floorCopier();
    c_floorCopier(const c_floorCopier&) = delete;
    c_floorCopier& operator=(const c_floorCopier&) = delete;

    void Copy(const c_fullDataSet::c_output& output);

private:
    int Archive(const std::string& path);

    std::map<std::string, int> archives;  // open for the copier's life
    std::vector<unsigned char> stored;
    std::vector<unsigned char> raw;
};

// Every output, in order, by one copier.
void CopyLikeTheFloor(const std::vector<c_fullDataSet::c_output>& outputs);
