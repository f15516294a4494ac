-- Brings "update/" up to the version that the server lists (docs/content.md, "Publishing an update"), then starts the
-- game. Whatever goes wrong, the game starts with what it has.

local json = require "cjson.safe"

local EXIT_PLAY, EXIT_RETRY = 0, 1
local MAX_ATTEMPTS = 3

-- Globals outlast a retry.
attempts = (attempts or 0) + 1
failedPatches = failedPatches or {}

local isSkipped = false
local doneBytes, totalBytes = 0, 0

local function say(key, share)
    quibaux.FireProgress(quibaux.GetLocaleText("update." .. key), share or -1)
end

local function download(url, path, size)
    if isSkipped then return false end
    quibaux.StartDownloadFile(url, path, size)
    local failed = coroutine.yield()
    return not failed
end

-- Names and sums become parts of paths, so nothing but plain ones is taken.
local function isSoundEntry(entry)
    return type(entry) == "table"
        and type(entry.name) == "string" and entry.name:match("^%w[%w._-]*$")
        and type(entry.md5) == "string" and entry.md5:match("^%x+$")
        and type(entry.size) == "number"
end

local function fetchList(url)
    local path = quibaux.versDir .. "version.json"
    local list = download(url, path) and json.decode(quibaux.ReadFile(path) or "")
    if type(list) ~= "table" or type(list.version) ~= "string" or type(list.files) ~= "table" then return nil end
    for _, file in ipairs(list.files) do
        if not isSoundEntry(file) or (file.patch and not isSoundEntry(file.patch)) then return nil end
    end
    return list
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
    if not download(folderUrl .. job.source.name, job.path, job.source.size) then return false end
    doneBytes = doneBytes + job.source.size
    if quibaux.GetFileMD5(job.path) == job.source.md5 then return true end
    quibaux.DeleteFile(job.path)
    return false
end

local function install(job)
    local isInstalled = (job.isPatch and quibaux.ApplyPatch or quibaux.MoveFile)(job.path, job.target)
    if job.isPatch and not isInstalled then failedPatches[job.source.md5] = true end
    quibaux.DeleteFile(job.path)
    return isInstalled
end

-- False when another attempt might do better.
local function update()
    quibaux.SetVerInfo(quibaux.currentVer)
    say("CHECKING", 0)
    if not quibaux.PingByUDPAddr() then return true end

    local listUrl = quibaux.GetConfig("version")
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

function onDownloadFinished(failed)
    return exitCode or function()
        local hasRun, isSettled = coroutine.resume(flow, failed)
        if coroutine.status(flow) ~= "dead" then return end
        local shouldRetry = hasRun and not isSettled and not isSkipped and attempts < MAX_ATTEMPTS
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
