#pragma once
// One attachment of a support request sent to the contact web service: a file read when it is sent, or a
// stream of its own. The service gives it an identifier once uploaded. Main thread.

#include "plateforme/Flux.h"
#include "plateforme/Objet.h"
#include "plateforme/Possession.h"

#include <boost/json/object.hpp>

#include <memory>
#include <optional>

class TPieceJointeAssistance final : public TObject {
  NORVIK_CLASSE(TPieceJointeAssistance, TObject);

  // The file name is the path's last component; the file is opened only when its data are read.
  static TPossede<TPieceJointeAssistance> CreerPieceJointeAvecChemin(const String& ACheminFichier);
  // Takes AFlux over.
  static TPossede<TPieceJointeAssistance> CreerPieceJointeAvecFlux(const String& ANom, std::unique_ptr<TStream> AFlux);

  const String& GetNomFichier() const { return FNomFichier; }
  void SetNomFichier(const String& ANom) { FNomFichier = ANom; }
  const String& GetIdentifiant() const { return FIdentifiant; }
  void SetIdentifiant(const String& AIdentifiant) { FIdentifiant = AIdentifiant; }
  const String& GetCheminFichier() const { return FCheminFichier; }
  // The stream's size when one is held, else the file's size on disk (0 when it cannot be read).
  Int64 GetTaille();
  // Opens the file, read only, when no stream is held yet (EFOpenError when it cannot be), and positions
  // the stream at 0.
  TStream& GetFluxFichier();
  // Closes the file, so that one attachment file at most is open while the request is sent. A stream
  // given at creation is kept.
  void LibererFlux();
  // {"Nom", "Identifiant"}, or nothing before the service gave an identifier.
  std::optional<boost::json::object> GetJSONValue() const;

protected:
  ~TPieceJointeAssistance() override = default;

private:
  TPieceJointeAssistance() = default;

  String FNomFichier;
  String FIdentifiant;
  String FCheminFichier;
  std::unique_ptr<TStream> FFluxFichier;
};
