#pragma once
// An in-memory byte path for the SMTP protocol tests and the fuzz target: an attach point whose one channel
// is open at once and whose peer is a function. The peer's greeting is ready at the opening; every write of
// the client goes to the function, whose answer the client reads next, the connection closed after it when
// the answer says so. A read that finds nothing to give asks the function too, with nothing written.

#include "communication/pointsattache/PointDAttacheCanaux.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <functional>

struct TReponseMemoire {
  QByteArray Octets;
  bool Fermer = false;
};
using TPairMemoire = std::function<TReponseMemoire(const QByteArray& AEcriture)>;

class TVoieMemoire final : public IVoieOctets, public std::enable_shared_from_this<TVoieMemoire> {
public:
  TVoieMemoire(boost::asio::io_context& AContexte, QByteArray AAnnonce, TPairMemoire APair)
      : FContexte(AContexte), FAEnvoyer(std::move(AAnnonce)), FPair(std::move(APair)) {}

  void Lire(char* ATampon, std::size_t ATaille, TFin AFin) override {
    FTampon = ATampon;
    FTaille = ATaille;
    FLecture = std::move(AFin);
    Servir();
  }
  void Ecrire(const char* AEntete, std::size_t ATailleEntete, const char* AOctets, std::size_t ATaille,
              TFin AFin) override {
    ATaille += ATailleEntete;
    if (!FFermee) {
      const TReponseMemoire Reponse = FPair(QByteArray(AEntete, qsizetype(ATailleEntete)) +
                                            QByteArray(AOctets, qsizetype(ATaille - ATailleEntete)));
      FAEnvoyer += Reponse.Octets;
      FFermee = Reponse.Fermer;
    }
    boost::asio::post(FContexte, [AFin = std::move(AFin), ATaille] { AFin(0, ATaille); });
    Servir();
  }
  void Annuler() override {
    if (FLecture) boost::asio::post(FContexte, [AFin = std::exchange(FLecture, {})] { AFin(ECANCELED, 0); });
  }
  Integer Fermer() override { return 0; }
  int Descripteur() const override { return -1; }

private:
  void Servir() {
    if (FLecture && FAEnvoyer.isEmpty() && !FFermee) {
      const TReponseMemoire Reponse = FPair({});
      FAEnvoyer += Reponse.Octets;
      FFermee = Reponse.Fermer;
    }
    if (!FLecture || (FAEnvoyer.isEmpty() && !FFermee)) return;
    const std::size_t Nombre = std::min(FTaille, std::size_t(FAEnvoyer.size()));
    std::memcpy(FTampon, FAEnvoyer.constData(), Nombre);
    FAEnvoyer.remove(0, qsizetype(Nombre));
    boost::asio::post(FContexte, [AFin = std::exchange(FLecture, {}), Nombre] { AFin(0, Nombre); });
  }

  boost::asio::io_context& FContexte;
  QByteArray FAEnvoyer;
  TPairMemoire FPair;
  bool FFermee = false;
  char* FTampon = nullptr;
  std::size_t FTaille = 0;
  TFin FLecture;
};

class TPointDAttacheMemoire final : public TPointDAttacheCanaux {
  NORVIK_CLASSE(TPointDAttacheMemoire, TPointDAttacheCanaux);

  TPointDAttacheMemoire(QByteArray AAnnonce, TPairMemoire APair)
      : FAnnonce(std::move(AAnnonce)), FPair(std::move(APair)) {}

  bool AvecVerificationInactivite() override { return false; }
  bool EstClient() override { return true; }
  Integer Initialiser(boost::asio::io_context& AContexte) override {
    FContexte = &AContexte;
    return 0;
  }
  Integer Finaliser() override {
    DeconnecterTout();
    return 0;
  }
  Integer OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer)>) override {
    if (FOuvert) return 0;
    FOuvert = true;
    ACanal = NouveauHandle();
    AjouterVoie(ACanal, std::make_shared<TVoieMemoire>(*FContexte, FAnnonce, FPair));
    return 0;
  }
  bool DecrireCanal(THandleCanal, String& ADescription) override {
    ADescription = u"{\"type\":\"memoire\"}"_s;
    return true;
  }
  bool EstModeMessage() override { return false; }
  bool EstErreurGrave(Integer) override { return true; }

private:
  const QByteArray FAnnonce;
  const TPairMemoire FPair;
  boost::asio::io_context* FContexte = nullptr;
  bool FOuvert = false;
};
