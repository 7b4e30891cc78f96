#pragma once
// Keeps one text formatter open on the current file of a journal: UTF-8 without byte-order mark, a line per
// text followed by CR LF, an indentation step of two blanks, the header in front of the first text of an
// empty file.

#include "objets/serialisation/FormateurTexte.h"
#include "plateforme/Possession.h"

class TCacheFormateurFichierTexte final : public TObject {
  NORVIK_CLASSE(TCacheFormateurFichierTexte, TObject);

  explicit TCacheFormateurFichierTexte(const String& AEntete) : FEntete(AEntete) {}

  // Another name (exact comparison) closes the file held and opens that one, appending; EFOpenError or
  // EFCreateError when it cannot be had.
  TFormateurTexte& GetFormateur(const String& ANomFichier);
  // The file held, empty when none.
  const String& GetNomFichier() const { return FNomFichier; }

protected:
  ~TCacheFormateurFichierTexte() override = default;

private:
  String FEntete;
  String FNomFichier;
  TPossede<TFormateurTexte> FFormateur;
};
