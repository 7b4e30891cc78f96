#pragma once
// TCustomTraceur: the detailed trace of one operation (an SMTP dialogue, a token request, the loading of the
// language module), in a file kept open for the life of the object or, when no file can be had, in memory.
// Callers take it as an optional parameter (ATraceur): a null trace writer writes nothing, so they test it
// before each call.
//
// A line is "[ %5d ] " when numbered, "dd/mm/yy hh:nn:ss | " when dated, the indentation, the text with its
// secrets masked (MasquerSecrets) and every inner CR LF followed by the indentation, then CR LF; UTF-8, with
// the byte-order mark only in front of the first line of an empty stream. Each line is handed to the file at
// once. Used by the thread of the operation that created it; never raises for a file problem.

#include "plateforme/Flux.h"
#include "plateforme/Format.h"
#include "plateforme/Objet.h"
#include "plateforme/Possession.h"

#include <functional>
#include <memory>

class TCustomTraceur : public TObject {
  NORVIK_CLASSE(TCustomTraceur, TObject);

  // Called after every line written, with the line (without the byte-order mark).
  using TTraceChangeEvent = std::function<void(TCustomTraceur* ASender, const String& ALigne)>;

  // A non-empty name opens the file (appending) or creates it; an empty name, or a file that cannot be
  // opened or created, gives a trace in memory.
  explicit TCustomTraceur(const String& ANomFichier);

  // Each returns the line written, empty when nothing was written.
  // The paragraph type is not used.
  virtual String TracerDebutParagraphe(const String& ATypeParagraphe, const String& ANomParagraphe);
  virtual String TracerChaine(const String& AChaine);
  virtual String TracerChaine(const String& AChaine, std::initializer_list<TVarRec> AArgs);
  // Writes nothing.
  virtual String TracerFinParagraphe(const String& ATypeParagraphe);
  // "name = value".
  virtual String TracerAttribut(const String& ANomAttribut, const String& AValeur);

  bool GetActif() const { return FActif; }
  void SetActif(bool AActif) { FActif = AActif; }
  Integer GetIndentation() const { return FIndentation; }
  // A negative level stores 0.
  void SetIndentation(Integer AIndentation);
  Integer GetTailleIndent() const { return FTailleIndent; }
  // Clamped to 1..8.
  void SetTailleIndent(Integer ATailleIndent);
  // The trace's stream, owned by the writer; a caller who wants a fresh file sets its size to 0.
  TStream& GetStream() { return *FStream; }
  bool GetAvecNumerosDeLigne() const { return FAvecNumerosDeLigne; }
  void SetAvecNumerosDeLigne(bool AAvec) { FAvecNumerosDeLigne = AAvec; }
  bool GetAvecDateEtHeure() const { return FAvecDateEtHeure; }
  void SetAvecDateEtHeure(bool AAvec) { FAvecDateEtHeure = AAvec; }
  void SetOnTraceChangeEvent(TTraceChangeEvent AEvenement) { FOnTraceChangeEvent = std::move(AEvenement); }

protected:
  ~TCustomTraceur() override = default;

private:
  bool FActif = true;
  Integer FIndentation = 0;
  Integer FTailleIndent = 2;
  std::unique_ptr<TStream> FStream;
  Integer FLigneCourante = 0;
  bool FAvecNumerosDeLigne = false;
  bool FAvecDateEtHeure = false;
  TTraceChangeEvent FOnTraceChangeEvent;
};
