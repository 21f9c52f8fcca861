#pragma once

#include "framework/io/FolderItem.h"

#include <QString>

namespace fw {

// Keeps what stands at the item's path under backupName, a name in the same
// folder, and leaves the path as it was: a plain file (or the plain file that
// a link leads to) gets a second name where the file system allows it and is
// copied otherwise. Anything else (a folder, a FIFO, a device, a link to one)
// holds no content to keep and is moved there, which frees the path. An older
// backup is replaced only once the new one is complete. Only what a write may
// replace is kept (see TextOutputStream), and only the effective user's own
// entry is moved. False, with the item's LastErrorCode set, when nothing
// could be kept, or nothing may be: then nothing is touched.
bool KeepBackup(FolderItem &file, const QString &backupName);

} // namespace fw
