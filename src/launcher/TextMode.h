#pragma once
// The launcher's own texts: the loading screen, the message boxes and the update prompts speak
// before the game's tables exist. A JSON text asset keyed by field name may replace most of them.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace GameMain {

class TextMode {
public:
    std::string Label_Load_Progress = "正在下载资源文件，请耐心等待\n当前下载速度：{0}/s 资源文件大小：{1}";
    std::string Label_Load_FirstUnpack = "首次进入游戏，正在解压资源（不消耗流量）";
    std::string Label_Load_Unpacking = "正在解压资源，请耐心等待...{0}%";
    std::string Label_Load_Checking = "正在检查资源...";
    std::string Label_Load_Checked = "资源检查完成";
    std::string Label_Load_Package = "正在加载资源包...";
    std::string Label_Load_Plantform = "正在连接平台...";
    std::string Label_Load_Notice = "正在获取公告...";
    std::string Label_Load_Force = "检测到有新的游戏内容需要更新，更新包大小<color=#BA3026>{0}</color>，取消更新将导致无法进入游戏";
    std::string Label_Load_Force_WIFI =
        "检测到有新的游戏内容需要更新，更新包大小<color=#BA3026>{0}</color>, 取消更新将导致无法进入游戏，"
        "您当前已为<color=#BA3026>wifi网络</color>，请开始更新";
    std::string Label_Load_Force_NO_WIFI =
        "检测到有新的游戏内容需要更新，更新包大小<color=#BA3026>{0}</color>, 取消更新将导致无法进入游戏，请开始更新";
    std::string Label_Load_Error = "资源加载失败，请点击确定重试";
    std::string Label_Load_FirstEntrerGame_Error = "首次进入游戏失败，请检查网络后重试";
    std::string Label_Load_UnpackComplete = "资源解压完成";
    std::string Label_Load_UnPackError = "资源解压失败，请点击确定重试";
    std::string Label_Load_Load_Progress = "正在载入...{0}%";
    std::string Label_Load_Download_Progress = "正在下载...{0}%";
    std::string Label_Load_Init = "正在初始化...";
    std::string Label_Net_UnReachable = "当前网络不可用，请检查本地网络设置后点击确认进行重试";
    std::string Label_Net_ReachableViaCarrierDataNetwork = "当前是移动网络，是否继续下载";
    std::string Label_Net_Error = "网络异常，请重试";
    std::string Label_Net_Changed = "网络已切换，请点击确定继续";
    std::string Label_Data_Empty = "数据为空，请点击确定重试";
    std::string Label_Memory_Low = "存储空间不足，请清理后点击确定重试";
    std::string Label_Memory_Low_Load = "存储空间不足，无法加载资源，请清理后重试";
    std::string Label_Memory_UnZip_Low = "存储空间不足，无法解压资源，请清理后重试";
    std::string Label_App_id = "游戏版本号:{0}";
    std::string Label_Res_id = "资源版本号:{0}";
    std::string Label_Clear_Comfirm = "是否清理本地资源?(清理完成后会关闭游戏且重新下载最新资源)";
    std::string Label_RestartApp = "资源已更新，请重新启动游戏";
    std::string Label_DownLoadFailed = "网络太慢，是否继续下载";
    std::string Label_ClearConfig = "正在清理本地配置...";
    std::string Label_RegionInfoIllegal = "区服信息有误，请点击确定重试";
    std::string Label_RemoteUrlisNull = "更新地址为空，请联系客服";
    std::string Label_FirstPackageNotFound = "未找到游戏首包资源，请重新安装游戏";
    std::string Label_RequestReginInfo = "正在请求区服信息...";
    std::string Label_RequestTimeOut = "请求超时，请点击确定重试";
    std::string Label_Region_ArgumentError = "区服参数错误，请点击确定重试";
    std::string Label_Region_IndexOutOfRange = "区服序号越界，请点击确定重试";
    std::string Label_Region_NonConfigApplication = "未配置的应用，请联系客服";
    std::string Label_Region_SystemError = "系统错误，请点击确定重试";
    std::string Label_PreventionOfAddiction =
        "著作权人：余烬堡工作室 软件著作权登记号：待登记\n"
        "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";
    std::string Label_Btn_Update = "确定";
    std::string Label_Btn_Ignore = "取消";
    std::string Label_Btn_Package = "更新";
    std::string Label_Dlc_ConfigVerificateStage = "正在校验扩展内容配置...";
    std::string Label_Dlc_ConfigLoadingStage = "正在加载扩展内容配置...";
    std::string Label_Dlc_AssetsLoading = "正在加载扩展内容...{0}%";
    std::string Label_Dlc_LoadingFinish = "扩展内容加载完成";
    std::string Label_Dlc_Load_Force_WIFI =
        "检测到有新的扩展内容需要下载，大小<color=#BA3026>{0}</color>，您当前已为<color=#BA3026>wifi网络</color>，请开始下载";
    std::string Label_Dlc_Load_Force_NO_WIFI = "检测到有新的扩展内容需要下载，大小<color=#BA3026>{0}</color>，请开始下载";
    std::string Label_Had_Update = "已是最新版本";
    std::string Label_RequestVersionIng = "正在向服务器请求版本信息中...";
    std::string Label_RequestVersionInfo = "正在向服务器请求版本信息{0}次";

    // A field by name, or null.
    std::string* Field(std::string_view name);
    // Every field name in declaration order.
    static std::span<const std::string_view> FieldNames();
};

class LoadText : public TextMode {
public:
    static LoadText& Instance();
    // With no asset the built-in texts stay. With one, its JSON object replaces the fields it names,
    // all but the nine that start-up owns; text that is no JSON object, or a member that is no
    // text, is logged and leaves the table as it was.
    void InitConfigData(const std::optional<std::string>& asset);
    // Whether start-up keeps a field when a text asset is read.
    static bool IsReplaceable(std::string_view name);
};

}  // namespace GameMain
