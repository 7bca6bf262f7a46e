#pragma once

#include <QList>
#include <QString>

// Every help request Quorvane makes: the related list and the topic it hands the help viewer,
// and where the user asks for it. The main window's tests walk every window and check that
// these are exactly the requests it makes; the help viewer's tests open each in the viewer
// with the shipped help.
namespace qvtest {

struct HelpRequest {
    const char* related;
    const char* topic;
    const char* from;
};

inline QList<HelpRequest> helpRequests()
{
    return {
        {"", "", "F1, Help > Help Topics"},
        {"Overview", "Quorvane Overview", "the first run's greeting"},
        {"Overview", "Issues And Fixes", "Help > Issues And Fixes"},
        {"Set", "IconBar Set", "Help > IconBar Sets, the set frame's help button"},
        {"Pool", "IconBar Pool", "Help > Icon Pools, the pool frame's help button"},
        {"Command;Scan", "Command Line List", "the command builder's help button"},
        {"Add Icon;Pool", "Add Icon", "Add Icons Help on the Add button's menu"},
        {"Overview", "Acknowledgements", "the About box's Thanks"},
        {"Set;Save", "Save IconBar Set", "the save set dialog"},
        {"Menu;Set", "Base Menu Structure", "the pull-down menu system chooser"},
        {"Pool;Save", "Save IconBar Pool", "the save pool dialog"},
        {"Alignment", "Alignment", "the alignment dialog"},
        {"Set;Pool", "Adding Apps", "the Add Application dialog"},
        {"Command;Scan", "Scan Exclusion List", "the scan exclusion list"},
        {"Scripts;Command;Scan;Menu", "Script Commands List", "the script commands list"},
        {"Menu;Command;Script;Scan", "Menu Fragment Command List", "the menu commands list"},
        {"Deleting;Delete;File", "Delete File", "the folder picker deleting a set or pool"},
        {"Folder;Directory;File", "Find CC2 Directory", "the folder picker finding the CC2 folder"},
        {"Folder;Directory;File", "Choose Custom IconBar Set", "the folder picker of the custom set"},
        {"Folder;Directory;File", "Choose Custom IconBar Pool", "the folder picker of the custom pool"},
        {"Folder;Directory;File", "Choose Base Menu File", "the folder picker of a custom base menu"},
    };
}

}  // namespace qvtest
