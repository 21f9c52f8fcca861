#pragma once

#include "framework/core/Overridable.h"
#include "framework/io/FolderItem.h"
#include "framework/sound/Sound.h"

#include <QImage>
#include <QString>

#include <optional>

// The pictures and sounds that ship with the game, each reached through an
// accessor of its own. A picture accessor returns the shared picture, or
// nullptr while the file is missing or unreadable; it looks again at every
// call until a load succeeds. A sound accessor looks for its file once per
// run and returns a silent sound when the file is missing or unreadable.

// The folder that holds the pictures and sounds: the one that a test gives
// through ResourcesFolderSeam, else $TUMBLEDRAKE_RESOURCES when set, else the
// installed share/tumbledrake/Resources as seen from the installed executable
// in lib/tumbledrake/, else the Resources folder beside the executable in the
// build tree.
fw::FolderItem ResourcesFolder();
// The pictures and sounds folder that tests give; nullopt stands for the one
// that ResourcesFolder finds. A test that changes it also calls
// ResetResourceCaches.
extern fw::Overridable<std::optional<QString>> ResourcesFolderSeam;

const QImage *ADog();
const QImage *Viseur_64x64();
const QImage *SuperWomenMan();
const QImage *Lapin_AA_293x293();
const QImage *Lapin_A_Marmite_293x416();
const QImage *Lapin_BB_293x211();
const QImage *Lapin_B_Marmie_293x372();
const QImage *Lapin_CC_293x283();
const QImage *Lapin_C_Marmite_293x429();
const QImage *Icon128();
// The pictures drawn at a fixed size, rendered at twice their size for
// screens whose pixels are finer than the logical ones (the files
// <name>@2x.png); each has a device pixel ratio of 2, so that it draws at the
// size of its picture.
const QImage *SuperWomenMan_2x();
const QImage *Icon128_2x();

// The size of an accessor's picture. While the accessor has not loaded it, the
// size is read from the file's header without decoding the picture; a missing
// or unreadable file raises NilObjectException, as reading the size of the
// missing picture would.
QSize PictureSize(const QImage *(*accessor)());
// Whether an accessor has loaded its picture (for tests).
bool PictureIsLoaded(const QImage *(*accessor)());

fw::Sound &tictacshutup();
fw::Sound &applause();

// Forgets every loaded picture and sound (for tests).
void ResetResourceCaches();
