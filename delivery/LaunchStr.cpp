// The launcher's own texts in seven languages, and their lookup in the player's language.
#include "delivery/LaunchStr.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "services/GameLanguage.h"

namespace {

using Texts = std::array<std::string_view, kLaunchStrIdCount>;

// Made in this order; French and Portuguese stay empty, so those players read English.
constexpr std::array<std::string_view, 9> kLanguages = {
    "zh-cn", "en-us", "zh-tw", "fr-fr", "de-de", "ru-ru", "pt-pt", "vi-vn", "th-th"};

// -- Texts, in id order ---------------------------------------------------------------------
//
// Explanation of the small differences between languages: text 8 has a space after its line
// feed everywhere but in English. Texts 9 and 11 are followed directly by the dots or the
// percentage, so they end in a space where words are spaced (English, Vietnamese, Russian,
// German) and not in Chinese and Thai. Text 19 in Chinese also names the number of data
// packages ({0}) before the percentage ({1:N}). German puts a no-break space before "%".

constexpr Texts kSimplifiedChinese = {
    "确定",
    "正在连接版本服务器",
    "连接服务器失败，请检查网络设置后重试！",
    "正在下载游戏公告",
    "下载游戏公告失败，请检查网络设置后重试！",
    "正在检查游戏更新",
    "获取游戏更新失败，请检查网络设置后重试！",
    "新版本已发布，请下载并安装！",
    "有新的更新可用。\n 是否立即下载？（总大小为<color=green>{0}</color>）",
    "正在下载",
    "下载{0}失败，请检查网络设置后重试！",
    "正在解压",
    "解压{0}失败，是否立即重试？",
    "解压完成",
    "正在检查游戏服务器状态",
    "获取服务器状态失败，请检查网络设置后重试！",
    "正在准备登录",
    "正在解压安装包中的资源",
    "正在清理旧补丁{0:N}%",
    "首次运行，正在加载数据包（共{0}个）{1:N}%",
    "提示",
};

constexpr Texts kEnglish = {
    "OK",
    "connecting to version server",
    "Failed to connect to server. Please check your network setting and retry!",
    "downloading game announcement",
    "Failed to download game announcement. Please check your network setting and retry!",
    "checking game updates",
    "Failed to get game updates. Please check your network setting and retry!",
    "We've published new version. Please download and install!",
    "New update is available.\nDownload it now? (total size is <color=green>{0}</color>)",
    "downloading ",
    "Failed to download {0}. Please check your network setting and retry!",
    "decompressing ",
    "Failed to decompress {0}. Retry now?",
    "decompression finished",
    "checking game server status",
    "Failed to get server status. Please check your network setting and retry!",
    "prepare for logining",
    "decompress assets in installer",
    "Clean up old patches {0:N}%",
    "Loading data package for the first running {0:N}%",
    "NOTICE",
};

constexpr Texts kThai = {
    "ตกลง",
    "กำลังเชื่อมต่อเซิร์ฟเวอร์เวอร์ชัน",
    "เชื่อมต่อเซิร์ฟเวอร์ไม่สำเร็จ กรุณาตรวจสอบการตั้งค่าเครือข่ายแล้วลองใหม่อีกครั้ง!",
    "กำลังดาวน์โหลดประกาศของเกม",
    "ดาวน์โหลดประกาศของเกมไม่สำเร็จ กรุณาตรวจสอบการตั้งค่าเครือข่ายแล้วลองใหม่อีกครั้ง!",
    "กำลังตรวจสอบการอัปเดตเกม",
    "รับข้อมูลการอัปเดตเกมไม่สำเร็จ กรุณาตรวจสอบการตั้งค่าเครือข่ายแล้วลองใหม่อีกครั้ง!",
    "เราได้เผยแพร่เวอร์ชันใหม่แล้ว กรุณาดาวน์โหลดและติดตั้ง!",
    "มีอัปเดตใหม่พร้อมให้ใช้งาน\n ต้องการดาวน์โหลดตอนนี้หรือไม่? (ขนาดรวม <color=green>{0}</color>)",
    "กำลังดาวน์โหลด",
    "ดาวน์โหลด{0}ไม่สำเร็จ กรุณาตรวจสอบการตั้งค่าเครือข่ายแล้วลองใหม่อีกครั้ง!",
    "กำลังแตกไฟล์",
    "แตกไฟล์{0}ไม่สำเร็จ ต้องการลองใหม่ตอนนี้หรือไม่?",
    "แตกไฟล์เสร็จสิ้น",
    "กำลังตรวจสอบสถานะเซิร์ฟเวอร์เกม",
    "รับสถานะเซิร์ฟเวอร์ไม่สำเร็จ กรุณาตรวจสอบการตั้งค่าเครือข่ายแล้วลองใหม่อีกครั้ง!",
    "กำลังเตรียมเข้าสู่ระบบ",
    "กำลังแตกไฟล์ทรัพยากรในตัวติดตั้ง",
    "กำลังล้างแพตช์เก่า {0:N}%",
    "กำลังโหลดแพ็กเกจข้อมูลสำหรับการเปิดใช้งานครั้งแรก {0:N}%",
    "แจ้งเตือน",
};

constexpr Texts kVietnamese = {
    "Đồng ý",
    "Đang kết nối đến máy chủ phiên bản",
    "Kết nối máy chủ thất bại. Vui lòng kiểm tra cài đặt mạng và thử lại!",
    "Đang tải thông báo trò chơi",
    "Tải thông báo trò chơi thất bại. Vui lòng kiểm tra cài đặt mạng và thử lại!",
    "Đang kiểm tra bản cập nhật trò chơi",
    "Không thể lấy bản cập nhật trò chơi. Vui lòng kiểm tra cài đặt mạng và thử lại!",
    "Chúng tôi đã phát hành phiên bản mới. Vui lòng tải về và cài đặt!",
    "Đã có bản cập nhật mới.\n Tải về ngay bây giờ? (tổng dung lượng <color=green>{0}</color>)",
    "Đang tải ",
    "Tải {0} thất bại. Vui lòng kiểm tra cài đặt mạng và thử lại!",
    "Đang giải nén ",
    "Giải nén {0} thất bại. Thử lại ngay?",
    "Giải nén hoàn tất",
    "Đang kiểm tra trạng thái máy chủ trò chơi",
    "Không thể lấy trạng thái máy chủ. Vui lòng kiểm tra cài đặt mạng và thử lại!",
    "Đang chuẩn bị đăng nhập",
    "Đang giải nén tài nguyên trong bộ cài đặt",
    "Đang dọn dẹp bản vá cũ {0:N}%",
    "Đang tải gói dữ liệu cho lần chạy đầu tiên {0:N}%",
    "THÔNG BÁO",
};

constexpr Texts kRussian = {
    "ОК",
    "Подключение к серверу версий",
    "Не удалось подключиться к серверу. Проверьте настройки сети и повторите попытку!",
    "Загрузка игрового объявления",
    "Не удалось загрузить игровое объявление. Проверьте настройки сети и повторите попытку!",
    "Проверка обновлений игры",
    "Не удалось получить обновления игры. Проверьте настройки сети и повторите попытку!",
    "Вышла новая версия. Пожалуйста, скачайте и установите её!",
    "Доступно новое обновление.\n Загрузить его сейчас? (общий размер: <color=green>{0}</color>)",
    "Загрузка ",
    "Не удалось загрузить {0}. Проверьте настройки сети и повторите попытку!",
    "Распаковка ",
    "Не удалось распаковать {0}. Повторить сейчас?",
    "Распаковка завершена",
    "Проверка состояния игрового сервера",
    "Не удалось получить состояние сервера. Проверьте настройки сети и повторите попытку!",
    "Подготовка ко входу",
    "Распаковка ресурсов установщика",
    "Очистка старых патчей {0:N}%",
    "Загрузка пакета данных при первом запуске {0:N}%",
    "УВЕДОМЛЕНИЕ",
};

constexpr Texts kGerman = {
    "OK",
    "Verbindung zum Versionsserver wird hergestellt",
    "Verbindung zum Server fehlgeschlagen. Bitte überprüfe deine Netzwerkeinstellungen und "
    "versuche es erneut!",
    "Spielankündigung wird heruntergeladen",
    "Download der Spielankündigung fehlgeschlagen. Bitte überprüfe deine "
    "Netzwerkeinstellungen und versuche es erneut!",
    "Suche nach Spielupdates",
    "Spielupdates konnten nicht abgerufen werden. Bitte überprüfe deine "
    "Netzwerkeinstellungen und versuche es erneut!",
    "Wir haben eine neue Version veröffentlicht. Bitte lade sie herunter und installiere sie!",
    "Ein neues Update ist verfügbar.\n Jetzt herunterladen? (Gesamtgröße: "
    "<color=green>{0}</color>)",
    "Wird heruntergeladen ",
    "Download {0} fehlgeschlagen. Bitte überprüfe deine Netzwerkeinstellungen und versuche "
    "es erneut!",
    "Wird entpackt ",
    "Entpacken {0} fehlgeschlagen. Jetzt erneut versuchen?",
    "Entpacken abgeschlossen",
    "Status des Spielservers wird überprüft",
    "Serverstatus konnte nicht abgerufen werden. Bitte überprüfe deine "
    "Netzwerkeinstellungen und versuche es erneut!",
    "Anmeldung wird vorbereitet",
    "Ressourcen aus dem Installationspaket werden entpackt",
    "Alte Patches werden bereinigt {0:N}\u00A0%",
    "Datenpaket für den ersten Start wird geladen {0:N}\u00A0%",
    "HINWEIS",
};

constexpr Texts kTraditionalChinese = {
    "確定",
    "正在連線至版本伺服器",
    "連線伺服器失敗，請檢查網路設定後重試！",
    "正在下載遊戲公告",
    "下載遊戲公告失敗，請檢查網路設定後重試！",
    "正在檢查遊戲更新",
    "取得遊戲更新失敗，請檢查網路設定後重試！",
    "新版本已發布，請下載並安裝！",
    "有新的更新可用。\n 是否立即下載？（總大小為<color=green>{0}</color>）",
    "正在下載",
    "下載{0}失敗，請檢查網路設定後重試！",
    "正在解壓縮",
    "解壓縮{0}失敗，是否立即重試？",
    "解壓縮完成",
    "正在檢查遊戲伺服器狀態",
    "取得伺服器狀態失敗，請檢查網路設定後重試！",
    "正在準備登入",
    "正在解壓縮安裝檔中的資源",
    "正在清理舊的更新檔{0:N}%",
    "首次執行，正在載入資料包（共{0}個）{1:N}%",
    "提示",
};

}  // namespace

LaunchStr& LaunchStr::Instance() {
  static LaunchStr instance;
  return instance;
}

LaunchStr::LaunchStr() {
  for (std::string_view lang : kLanguages) dictLangs.try_emplace(std::string(lang));
  for (int32_t id = 0; id < kLaunchStrIdCount; ++id) {
    AddString(static_cast<LaunchStrId>(id), std::string(kSimplifiedChinese[id]),
              std::string(kEnglish[id]));
  }
  ConstructLang();
}

const std::string& LaunchStr::Get(LaunchStrId id) const {
  if (auto lang = dictLangs.find(GameLanguage::GetCurrentLanguage()); lang != dictLangs.end()) {
    if (auto text = lang->second.find(id); text != lang->second.end()) return text->second;
  }
  const auto& english = dictLangs.at("en-us");
  auto text = english.find(id);
  if (text == english.end()) {
    throw std::out_of_range("LaunchStr: no text for id " +
                            std::to_string(static_cast<int32_t>(id)));
  }
  return text->second;
}

void LaunchStr::AddString(LaunchStrId id, std::string chs, std::string eng) {
  AddStringByLang(id, "zh-cn", std::move(chs));
  AddStringByLang(id, "en-us", std::move(eng));
}

void LaunchStr::AddStringByLang(LaunchStrId id, const std::string& lang, std::string str) {
  auto it = dictLangs.find(lang);
  if (it == dictLangs.end()) {
    throw std::invalid_argument("LaunchStr: no language map \"" + lang + "\"");
  }
  it->second[id] = std::move(str);
}

void LaunchStr::ConstructLang() {
  const std::pair<const char*, const Texts*> filled[] = {
      {"th-th", &kThai},   {"vi-vn", &kVietnamese}, {"ru-ru", &kRussian},
      {"de-de", &kGerman}, {"zh-tw", &kTraditionalChinese},
  };
  for (const auto& [lang, texts] : filled) {
    for (int32_t id = 0; id < kLaunchStrIdCount; ++id) {
      AddStringByLang(static_cast<LaunchStrId>(id), lang, std::string((*texts)[id]));
    }
  }
}
