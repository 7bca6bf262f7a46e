#pragma once

#include <dirent.h>

#include <string>
#include <vector>

namespace qvbench {

// The floors' folder walk: every entry below folder read with opendir and readdir and
// nothing else; onFile(folder, the folder's descriptor, name) for each entry that is no
// folder, the folders entered after their own files. A template, so that a floor pays no
// call through a pointer per file.
template <class OnFile> void readdirWalk(const std::string& folder, OnFile&& onFile)
{
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> subs;
    while (const struct dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (e->d_type == DT_DIR) {
            subs.push_back(folder + '/' + n);
            continue;
        }
        onFile(folder, ::dirfd(d), n);
    }
    ::closedir(d);
    for (const std::string& s : subs)
        readdirWalk(s, onFile);
}

}  // namespace qvbench
