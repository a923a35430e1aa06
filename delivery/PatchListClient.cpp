// The version-server requests and the patch archive helpers.
#include "delivery/PatchListClient.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "delivery/Md5Digest.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "services/Device.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"
#include "services/PathUtil.h"

namespace {

bool RequestOk(const engine::net::WebRequest& request) {
  return !request.isNetworkError() && !request.isHttpError();
}

PatchListClient::Timeouts g_timeouts;

std::string RequestError(const engine::net::WebRequest& request) {
  return request.error().empty() ? "HTTP " + std::to_string(request.responseCode()) : request.error();
}

}  // namespace

void PatchListClient::SetTimeouts(Timeouts timeouts) { g_timeouts = timeouts; }

const PatchListClient::Timeouts& PatchListClient::timeouts() { return g_timeouts; }

std::string PatchListClient::GetPlatform() { return "android"; }

std::string PatchListClient::GetMd5(std::string_view bytes) {
  Md5Digest digest;
  digest.Update(bytes);
  return digest.HexDigest();
}

std::string PatchListClient::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                            byte == '.' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string PatchListClient::FillUrl(std::string_view fmt, std::string_view address,
                                     const std::vector<std::string>& args) {
  std::string out;
  out.reserve(fmt.size() + address.size());
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    if (c == '}') {
      if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw std::invalid_argument("URL template has a lone '}': " + std::string(fmt));
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = fmt.find('}', i);
    if (close == std::string_view::npos)
      throw std::invalid_argument("URL template has a lone '{': " + std::string(fmt));
    const std::string_view inside = fmt.substr(i + 1, close - i - 1);
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
    if (inside.empty() || ec != std::errc() || end != inside.data() + inside.size())
      throw std::invalid_argument("URL template has a bad placeholder {" + std::string(inside) + "}");
    if (index == 0) {
      out += address;
    } else if (index <= args.size()) {
      out += PercentEncode(args[index - 1]);
    } else {
      throw std::invalid_argument("URL template placeholder {" + std::string(inside) +
                                  "} has no value");
    }
    i = close;
  }
  return out;
}

std::optional<std::string> PatchListClient::PatchVersionText(std::string_view link) {
  const std::size_t underscore = link.rfind('_');
  const std::size_t dot = link.rfind('.');
  if (underscore == std::string_view::npos || dot == std::string_view::npos || dot <= underscore)
    return std::nullopt;
  const std::string_view text = link.substr(underscore + 1, dot - underscore - 1);
  if (text.empty()) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return std::string(text);
}

std::optional<int32_t> PatchListClient::PatchVersionNumber(std::string_view link) {
  const std::optional<std::string> text = PatchVersionText(link);
  if (!text) return std::nullopt;
  return std::stoi(*text);
}

std::optional<SvrPatchCfg> PatchListClient::ReadPatchList(std::string_view text, std::string& error) {
  SvrPatchCfg cfg;
  try {
    cfg = SvrPatchCfg::Parse(text);
  } catch (const SvrPatchCfg::ParseError& e) {
    error = e.what();
    return std::nullopt;
  }
  for (const SvrPatchUrl& entry : cfg.url_list) {
    if (!PatchVersionText(entry.link)) {
      error = "patch link without a 32-bit version between its last '_' and '.': " + entry.link;
      return std::nullopt;
    }
  }
  error.clear();
  return cfg;
}

std::string PatchListClient::PatchArchivePath(const std::string& versionText) {
  return PathUtil::GetPatchPath("/" + versionText);
}

namespace {

template <class Bytes>
bool ReadPatchArchive(const std::string& path, const SvrPatchUrl& entry, Bytes& bytes) {
  bytes.clear();
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (ec) {
    engine::Log::Error("PatchIsDownloaded: " + path + ": " + ec.message());
    return false;
  }
  if (!exists) return false;
  Bytes data;
  try {
    const auto size = std::filesystem::file_size(path);  // throws for a folder
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    data.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (in.gcount() != static_cast<std::streamsize>(data.size())) throw std::runtime_error("short read");
  } catch (const std::exception& e) {
    engine::Log::Error("PatchIsDownloaded: " + path + ": " + e.what());
    return false;
  }
  bytes = std::move(data);
  return static_cast<int64_t>(bytes.size()) == entry.size;
}

}  // namespace

bool PatchListClient::PatchIsDownloaded(const std::string& versionText, const SvrPatchUrl& entry,
                                        std::string& bytes) {
  return ReadPatchArchive(PatchArchivePath(versionText), entry, bytes);
}

bool PatchListClient::PatchIsDownloaded(const std::string& versionText, const SvrPatchUrl& entry,
                                        std::vector<uint8_t>& bytes) {
  return ReadPatchArchive(PatchArchivePath(versionText), entry, bytes);
}

std::string PatchListClient::PatchListUrl(std::string_view address) {
  return FillUrl(GlobalData::Instance().GetPatchListUrlNewFmt(), address,
                 {std::to_string(GameVersion::GetInstalledPatchVersion()), GetPlatform(),
                  Device::GetImei()});
}

engine::Routine PatchListClient::GetPatchListTextAsync(std::string& patchListRsp) {
  GlobalData& data = GlobalData::Instance();
  co_await GetPatchListTextAsync(patchListRsp, data.GetPatchListUrlNewFmt(),
                                 data.GetVersionSvrAddrArray());
}

engine::Routine PatchListClient::GetPatchListTextAsync(std::string& patchListRsp, std::string fmt,
                                                       std::vector<std::string> addresses) {
  patchListRsp.clear();
  const std::vector<std::string> values = {std::to_string(GameVersion::GetInstalledPatchVersion()),
                                           GetPlatform(), Device::GetImei()};
  for (const std::string& address : addresses) {
    std::string url;
    try {
      url = FillUrl(fmt, address, values);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("patch list: ") + e.what());
      continue;
    }
    auto request = engine::net::WebRequest::Get(url);
    request->SetTimeout(g_timeouts.patchList);
    request->SendWebRequest();
    co_await request;
    if (RequestOk(*request)) {
      patchListRsp = std::string(request->text());
      request->Dispose();
      co_return;
    }
    engine::Log::Warning("patch list from " + url + " failed: " + RequestError(*request));
    request->Dispose();
  }
}

PatchListClient::Fields PatchListClient::ActivationForm() {
  return {
      {"os", Device::GetOsType()},
      {"equipId", Device::GetDeviceUniqueId()},
      {"imei", Device::GetImei()},
      {"mac", Device::GetMac()},
      {"ip", Device::GetIP()},
      {"deviceType", Device::GetDeviceType()},
      {"sysVersion", Device::GetOsVersion()},
      {"fpi", Device::GetDeviceScreenPixel()},
      {"operator", Device::GetOperator()},
      {"net", Device::GetNetworkType()},
      {"brand", Device::GetBrand()},
      {"serial", Device::GetSerial()},
      {"packageName", Device::GetPackName()},
  };
}

engine::Routine PatchListClient::PostActivationAsync() {
  const Fields form = ActivationForm();
  GlobalData& data = GlobalData::Instance();
  const std::vector<std::string> addresses = data.GetVersionSvrAddrArray();
  const std::string fmt = data.GetActivationUrlFmt();
  for (const std::string& address : addresses) {
    std::string url;
    try {
      url = FillUrl(fmt, address);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("install report: ") + e.what());
      continue;
    }
    auto request = engine::net::WebRequest::PostForm(url, form);
    request->SetTimeout(g_timeouts.report);
    request->SendWebRequest();
    co_await request;
    const bool answered = !request->text().empty();  // any body, whatever the status
    request->Dispose();
    if (answered) co_return;
  }
}

PatchListClient::Fields PatchListClient::ClientStateForm(const std::string& info,
                                                         const std::string& value) {
  return {
      {"equipId", Device::GetDeviceUniqueId()},
      {"version", std::to_string(GameVersion::GetInstalledPatchVersion())},
      {"key", info},
      {"value", value},
  };
}

engine::Routine PatchListClient::PostGetPatchInfo(std::string info, std::string value) {
  const Fields form = ClientStateForm(info, value);
  GlobalData& data = GlobalData::Instance();
  const std::vector<std::string> addresses = data.GetVersionSvrAddrArray();
  const std::string fmt = data.GetCStateUrlFmt();
  for (const std::string& address : addresses) {
    std::string url;
    try {
      url = FillUrl(fmt, address);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("client-state report: ") + e.what());
      continue;
    }
    auto request = engine::net::WebRequest::PostForm(url, form);
    request->SetTimeout(g_timeouts.report);
    request->SendWebRequest();
    co_await request;
    request->Dispose();
  }
}
