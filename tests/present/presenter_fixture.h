#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "present/main_presenter.h"
#include "tests/fakes/environment.h"
#include "tests/fakes/fake_ports.h"
#include "tests/fakes/temp_folder.h"

// The main presenter over a window of fakes, with the program, its settings and working
// folders, the home folder and the temporary folder all in a fresh temporary folder, so that
// no installed game is found. The settings are loaded as at a first start, in English.
// Its members are open to the tables of cases that tests run over it.
class c_presenterTest : public ::testing::Test {
public:
    c_presenterTest();
    ~c_presenterTest() override;

    // Makes the presenter and runs the start-up up to its first idle moment.
    void Start();
    c_mainPresenter& Presenter() { return *presenter; }

    // Builds the sample game Data folder below root/games/Oblivion (beside a folder and a
    // NIF that are not on the way) and assigns it. Returns it with its trailing separator.
    std::string UseGameData();

    // Rows added to the list as Read Nif-File adds them, each on top, and the count shown.
    void AddRows(const std::vector<std::pair<std::string, std::string>>& rows);

    c_tempFolder root;
    std::string programFolder;
    c_environmentScope home;
    c_environmentScope configHome;
    c_environmentScope dataHome;
    c_environmentScope winePrefix;
    c_environmentScope temp;
    c_environmentScope otherTemp;
    c_fakePorts window;
    std::unique_ptr<c_mainPresenter> presenter;
};
