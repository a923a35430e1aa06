// Step one opens the file and checks the header; later steps read and check the index.
#include "engine/assets/AssetBundleCreateRequest.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/core/Log.h"

namespace engine {

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path, bool immediate)
    : m_path(std::move(path)), m_immediate(immediate) {}

// Defined here, where BundleFile is complete, so that m_file can be destroyed.
AssetBundleCreateRequest::~AssetBundleCreateRequest() = default;

AssetBundle* AssetBundleCreateRequest::assetBundle() const { return m_bundle.get(); }

void AssetBundleCreateRequest::Fail(const std::string& reason) {
  Log::Error(std::string(m_immediate ? "AssetBundle.LoadFromFile" : "AssetBundle.LoadFromFileAsync") +
             " failed for '" + m_path + "': " + reason);
  // An empty m_file normally means "not opened yet" to Step. After a failure it is the isDone
  // check that keeps Step from opening the file again.
  m_file.reset();
  m_index.clear();
  Complete(reason);
}

void AssetBundleCreateRequest::Step() {
  if (isDone()) return;
  std::string error;
  if (!m_file) {
    m_file = BundleFile::Open(m_path, error);
    if (!m_file) return Fail(error);
    std::vector<uint8_t> header;
    // Capped at the file's size, so a 10-byte file yields 10 bytes and ParseHeader gives the
    // reason for refusing it.
    if (!m_file->ReadAt(0, std::min<uint64_t>(BundleFormat::kHeaderSize, m_file->size()), header, error)) {
      return Fail(error);
    }
    error = BundleFormat::ParseHeader(header, m_file->size(), m_header);
    if (!error.empty()) return Fail(error);
    m_index.reserve(m_header.index_size);
    // Progress counts bytes: a 44-byte header before a 956-byte index gives 44 / 1000 = 0.044.
    SetProgress(static_cast<float>(BundleFormat::kHeaderSize) /
                static_cast<float>(BundleFormat::kHeaderSize + m_header.index_size));
    return;
  }
  // A load waited for at once reads the index in one piece; a background one in steps, so
  // no frame reads much of it.
  const size_t left = m_header.index_size - m_index_read;
  // A background load of a 400 KiB index takes 256 KiB here, then the remaining 144 KiB in the
  // next step.
  const size_t chunk = m_immediate ? left : std::min<size_t>(kIndexBytesPerStep, left);
  // An index that fits one read goes straight into m_index; otherwise pieces are appended in file
  // order.
  if (m_index_read == 0 && chunk == left) {
    if (!m_file->ReadAt(BundleFormat::kHeaderSize, chunk, m_index, error)) return Fail(error);
  } else {
    std::vector<uint8_t> bytes;
    if (!m_file->ReadAt(BundleFormat::kHeaderSize + m_index_read, chunk, bytes, error)) return Fail(error);
    m_index.insert(m_index.end(), bytes.begin(), bytes.end());
  }
  m_index_read += chunk;
  if (m_index_read < m_header.index_size) {
    SetProgress(static_cast<float>(BundleFormat::kHeaderSize + m_index_read) /
                static_cast<float>(BundleFormat::kHeaderSize + m_header.index_size));
    return;
  }
  BundleIndex index;
  error = BundleFormat::ParseIndex(m_header, m_index, index);
  if (!error.empty()) return Fail(error);
  m_index.clear();
  m_index.shrink_to_fit();
  // The open file moves into the bundle, which reads entries from it later. Registering before
  // Complete means completion callbacks already find assetBundle() set.
  m_bundle = AssetBundle::Register(
      std::unique_ptr<AssetBundle>(new AssetBundle(m_path, std::move(m_file), std::move(index))));
  Complete();
}

}  // namespace engine
