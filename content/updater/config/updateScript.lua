-- Brings "update/" up to the version that the server lists (docs/content.md, "Publishing an update"), then starts the
-- game. Whatever goes wrong, the game starts with what it has. A failed download is logged by the program; what only
-- this script can tell, it logs itself. Each failure is one line.

local json = require "cjson.safe"

local EXIT_PLAY, EXIT_RETRY = 0, 1
local MAX_ATTEMPTS = 3

-- Globals outlast a retry.
attempts = (attempts or 0) + 1
failedPatches = failedPatches or {}

local isSkipped = false
local isWorthAnotherTry = false
local doneBytes, totalBytes = 0, 0

local function complain(format, ...)
    quibaux.LogWarning("[updater] " .. string.format(format, ...))
end

local function say(key, share)
    quibaux.FireProgress(quibaux.GetLocaleText("update." .. key), share or -1)
end

-- A download that broke off without a reason is resumed by another attempt. What the server refused or sent wrong
-- would only come the same way again, so that waits for the next start.
local function download(url, path, size)
    if isSkipped then return false end
    quibaux.StartDownloadFile(url, path, size)
    local failed, reason = coroutine.yield()
    if failed and reason == "" then isWorthAnotherTry = true end
    return not failed
end

local function fileSize(path)
    local file = io.open(path, "rb")
    if not file then return 0 end
    local size = file:seek("end")
    file:close()
    return size
end

-- Names and sums become parts of paths, so nothing but plain ones is taken.
local function isSoundEntry(entry)
    return type(entry) == "table"
        and type(entry.name) == "string" and entry.name:match("^%w[%w._-]*$")
        and type(entry.md5) == "string" and entry.md5:match("^%x+$")
        and type(entry.size) == "number"
end

-- What is wrong with the list, if anything.
local function faultOf(list)
    if type(list) ~= "table" or type(list.version) ~= "string" or type(list.files) ~= "table" then
        return "it is no object with a \"version\" text and a \"files\" array"
    end
    if not list.version:match("^%d+%.%d+%.%d+%.%d+$") then
        return string.format("its version \"%s\" is not four numbers with dots between", list.version)
    end
    for index, file in ipairs(list.files) do
        if not isSoundEntry(file) or (file.patch and not isSoundEntry(file.patch)) then
            return string.format("file %d needs a plain \"name\", a \"size\" and an \"md5\", as does its patch",
                index)
        end
    end
end

-- A list that will not do is not kept, so nothing reads it later.
local function fetchList(url)
    local path = quibaux.versDir .. "version.json"
    if not download(url, path) then return nil end
    local list, parseError = json.decode(quibaux.ReadFile(path) or "")
    local fault = parseError and ("it is not JSON: " .. parseError) or faultOf(list)
    if not fault then return list end
    complain("%s from %s: %s", path, url, fault)
    quibaux.DeleteFile(path)
    return nil
end

-- One job for each file that differs. Its source is the file itself, or the patch that fits the installed copy.
local function planJobs(list)
    local jobs = {}
    for _, file in ipairs(list.files) do
        local target = quibaux.updateDir .. file.name
        local installed = quibaux.GetFileMD5(target)
        if installed ~= file.md5 then
            local patch = file.patch
            local isPatch = patch and installed and patch.from == installed and not failedPatches[patch.md5]
            local source = isPatch and patch or file
            -- The sum in the name keeps a half-loaded file from being continued with another version's bytes.
            local path = quibaux.versDir .. source.md5 .. "-" .. source.name
            jobs[#jobs + 1] = { source = source, isPatch = isPatch, path = path, target = target }
            totalBytes = totalBytes + source.size
        end
    end
    return jobs
end

local function fetch(job, folderUrl)
    local url = folderUrl .. job.source.name
    if not download(url, job.path, job.source.size) then return false end
    doneBytes = doneBytes + job.source.size
    local size, md5 = fileSize(job.path), quibaux.GetFileMD5(job.path)
    if size ~= job.source.size then
        complain("%s from %s: it has %d bytes, and the list says %d", job.path, url, size, job.source.size)
    elseif md5 ~= job.source.md5 then
        complain("%s from %s: its MD5 is %s, and the list says %s", job.path, url, tostring(md5), job.source.md5)
    else
        return true
    end
    quibaux.DeleteFile(job.path)
    return false
end

-- A failed move is logged by the program.
local function install(job)
    local isInstalled = (job.isPatch and quibaux.ApplyPatch or quibaux.MoveFile)(job.path, job.target)
    if job.isPatch and not isInstalled then
        complain("%s does not apply to %s; the whole file comes next", job.path, job.target)
        failedPatches[job.source.md5] = true
        isWorthAnotherTry = true
    end
    quibaux.DeleteFile(job.path)
    return isInstalled
end

-- False when it failed.
local function update()
    quibaux.SetVerInfo(quibaux.currentVer)
    say("CHECKING", 0)
    if not quibaux.PingByUDPAddr() then
        complain("no server answered a ping, so there is no update")
        return true
    end

    local listUrl = quibaux.GetConfig("version")
    if not listUrl or listUrl == "" then
        complain("the configuration has no \"version\" route")
        return true
    end
    local list = fetchList(listUrl)
    if not list then return false end
    if quibaux.GetVersionCompare(list.version, quibaux.currentVer) <= 0 then return true end

    -- Nothing is installed until all of it has arrived, and the version is set last.
    local jobs = planJobs(list)
    say("DOWNLOADING", 0)
    for _, job in ipairs(jobs) do
        if not fetch(job, listUrl:match("^.*/")) then return false end
    end
    for _, job in ipairs(jobs) do
        if not install(job) then return false end
    end
    quibaux.SetVersion(list.version)
    quibaux.SetVerInfo(list.version)
    return true
end

local flow = coroutine.create(update)
local exitCode

function onDownloadFinished(failed, reason)
    return exitCode or function()
        local hasRun, isDone = coroutine.resume(flow, failed, reason)
        if coroutine.status(flow) ~= "dead" then return end
        if not hasRun then complain("the update stopped: %s", tostring(isDone)) end
        local shouldRetry = hasRun and not isDone and isWorthAnotherTry and not isSkipped and attempts < MAX_ATTEMPTS
        say(shouldRetry and "RETRYING" or "STARTING")
        exitCode = shouldRetry and EXIT_RETRY or EXIT_PLAY
    end
end

function onProgress(bytes)
    if totalBytes > 0 then say("DOWNLOADING", math.min((doneBytes + bytes) / totalBytes, 1)) end
end

-- What has arrived stays for the next start.
function onDialogButtonClick()
    isSkipped = true
    quibaux.SetAsyncTaskError("skipped")
end
