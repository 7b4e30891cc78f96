#pragma once
// The library's file open and save dialogs, over Qt's file dialog: the filters are "description|mask"
// pairs, the masks of one description separated by ";". Main thread only.

#include "vcl/composants/Component.h"

#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <QLocale>
#include <QStringList>

inline constexpr TChaineRessource RS_Fichiers{u"Fichiers", u"RS_Fichiers"};
inline constexpr TChaineRessource RS_EnregistrerLesFichiers{u"Enregistrer les fichiers", u"RS_EnregistrerLesFichiers"};
inline constexpr TChaineRessource RS_Sous{u"sous", u"RS_Sous"};

// The options of the classic open dialogs that the callers give; those that Qt's dialog has no use for are
// dropped.
enum class TOpenOption : Byte {
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoDereferenceLinks,
  ofDontAddToRecent,
  ofForceShowHidden,
  ofEnableSizing
};
BOOST_DESCRIBE_ENUM(TOpenOption, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofNoValidate, ofAllowMultiSelect,
                    ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware,
                    ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoDereferenceLinks, ofDontAddToRecent, ofForceShowHidden,
                    ofEnableSizing)
using TOpenOptions = TypeSet<TOpenOption>;

// The name filters of Qt's dialog, one per complete pair; a description without its mask after the last pair is
// ignored, but under a Chinese, Japanese or Korean system locale, where it is a type with an empty mask.
QStringList FiltresDialogueFichiers(const String& AFilter, const QLocale& ALocale = QLocale::system());

class TZvDialogueFichiers final {
public:
  TZvDialogueFichiers() = delete;

  // AFiles receives the chosen files; the dialog opens in the folder of its first file, else in
  // AInitialRep. False when cancelled, AFiles unchanged.
  static bool ChoisirFichiers(QStringList& AFiles, const String& AFilter, const String& AExtension,
                              const String& AInitialRep, const String& ATitre, const String& ALabelButton,
                              TOpenOptions AOptions, TComponent* AOwner);
  // ANomFile, in: the name proposed and its folder; out: the chosen path. The default extension is
  // AExtension without its dots.
  static bool ChoisirFichierPourSauvegarde(String& ANomFile, const String& AFilter, const String& AExtension,
                                           const String& AInitialRep, const String& ATitre, const String& ALabelButton,
                                           TOpenOptions AOptions, TComponent* AOwner);
  // Saving one file of type ATypeFichier ("pdf") with the extension AExtension (".pdf") under a name the user
  // chooses, proposed in ANomRepertoire (made when missing, else in the version's documents folder). On
  // return ANomRepertoire is the chosen folder and ANomFichier the chosen path without extension; a folder
  // made for the proposal is removed again unless the file went into it. Cancelled or failed: false, the
  // folder name empty.
  static bool EnregistrerLeFichierSous(String& ANomRepertoire, String& ANomFichier, bool AConfirmationEcrasement,
                                       const String& ATypeFichier, const String& AExtension);
  // False when the file does not exist or cannot be deleted.
  static bool SupprimerFichierExistant(const String& ANomFichier);
  // Opens the folder with the desktop's file manager.
  static void OuvertureExplorateur(const String& ARepertoire);
};
