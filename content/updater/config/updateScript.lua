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
local current -- the download under way: its address and file

local function complain(format, ...)
    quibaux.LogWarning("[updater] " .. string.format(format, ...))
end

local function say(key, share)
    quibaux.FireProgress(quibaux.GetLocaleText("update." .. key), share or -1)
end

-- A download that broke off without a reason is resumed by another attempt. What the server refused or sent wrong
-- would only come the same way again, so that waits for the next start. A failure gives its reason.
local function download(url, path, size)
    if isSkipped then return false, "skipped" end
    current = { url = url, path = path }
    quibaux.StartDownloadFile(url, path, size)
    local failed, reason = coroutine.yield()
    current = nil
    if failed and reason == "" then isWorthAnotherTry = true end
    return not failed, reason
end

local function fileSize(path)
    local file = io.open(path, "rb")
    if not file then return 0 end
    local size = file:seek("end")
    file:close()
    return size
end

-- Names and sums become parts of paths, so nothing but plain ones is taken.
local function isPlainName(name)
    return type(name) == "string" and name:match("^%w[%w._-]*$") ~= nil
end

local function isSum(md5)
    return type(md5) == "string" and md5:match("^%x+$") ~= nil
end

local function isFourNumbers(version)
    return type(version) == "string" and version:match("^%d+%.%d+%.%d+%.%d+$") ~= nil
end

local function isSoundEntry(entry)
    return type(entry) == "table" and isPlainName(entry.name) and isSum(entry.md5) and type(entry.size) == "number"
end

-- A value of a list as a line of the log quotes it: cut when it is long, so that the line keeps its path and reason.
local function quoted(value)
    return quibaux.Shorten(tostring(value))
end

-- An empty object and an empty array decode alike, so the text tells them apart.
local function isArray(value, key, text)
    if type(value) ~= "table" then return false end
    local count = 0
    for _ in pairs(value) do count = count + 1 end
    for index in pairs(value) do
        if type(index) ~= "number" or index < 1 or index > count or index % 1 ~= 0 then return false end
    end
    return count > 0 or text:match('"' .. key .. '"%s*:%s*%[') ~= nil
end

-- What is wrong with the list, if anything.
local function faultOf(list, text)
    if type(list) ~= "table" or type(list.version) ~= "string" or list.files == nil then
        return "it is no object with a \"version\" text and a \"files\" array"
    end
    if not isArray(list.files, "files", text) then return "its \"files\" is no array" end
    if not isFourNumbers(list.version) then
        return string.format("its version \"%s\" is not four numbers with dots between", quoted(list.version))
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
    local text = quibaux.ReadFile(path) or ""
    local list, parseError = json.decode(text)
    local fault = parseError and ("it is not JSON: " .. parseError) or faultOf(list, text)
    if not fault then return list end
    complain("%s from %s: %s", path, quoted(url), fault)
    quibaux.DeleteFile(path)
    return nil
end

-- One job for each file that differs. The new file is made whole in vers/ first: downloaded, or made from the installed
-- copy by the listed patch that fits that copy.
local function planJobs(list)
    local jobs = {}
    for _, file in ipairs(list.files) do
        local target = quibaux.updateDir .. file.name
        local installed = quibaux.GetFileMD5(target)
        if installed ~= file.md5 then
            -- The sum in the name keeps a half-loaded file from being continued with another version's bytes.
            local readyName = file.md5 .. "-" .. file.name
            local job = { file = file, target = target, readyName = readyName, ready = quibaux.versDir .. readyName }
            local patch = file.patch
            if patch and installed and patch.from == installed and not failedPatches[patch.md5] then
                job.patch, job.patchPath = patch, quibaux.versDir .. patch.md5 .. "-" .. patch.name
            end
            totalBytes = totalBytes + (job.patch or file).size
            jobs[#jobs + 1] = job
        end
    end
    return jobs
end

local function isListed(path, entry)
    return fileSize(path) == entry.size and quibaux.GetFileMD5(path) == entry.md5
end

-- Whether the file that came from url is the listed one. One that is not is told and deleted.
local function check(path, entry, url)
    local size, md5 = fileSize(path), quibaux.GetFileMD5(path)
    if size ~= entry.size then
        complain("%s from %s: it has %d bytes, and the list says %d", path, quoted(url), size, entry.size)
    elseif md5 ~= entry.md5 then
        complain("%s from %s: its MD5 is %s, and the list says %s", path, quoted(url), tostring(md5), entry.md5)
    else
        return true
    end
    quibaux.DeleteFile(path)
    return false
end

-- A file that is as long as the listed one, or longer, cannot be resumed: when it is not the listed one, it goes.
local function fetch(entry, path, url)
    if fileSize(path) >= entry.size and not isListed(path, entry) then quibaux.DeleteFile(path) end
    local isFetched, reason = download(url, path, entry.size)
    if not isFetched then return false, reason end
    doneBytes = doneBytes + entry.size
    return check(path, entry, url), nil
end

-- "done", "whole" when the whole file is to come in its place, or "failed". A server that refused the patch or sent
-- a wrong one may still have the whole file; one that does not answer would not send that either.
local function patchInto(job, url)
    local isFetched, reason = fetch(job.patch, job.patchPath, url)
    if not isFetched then return (not reason or reason:match("^http error:")) and "whole" or "failed" end

    local patched = job.ready .. ".patching"
    local isPatched = quibaux.CopyFile(job.target, patched) and quibaux.ApplyPatch(job.patchPath, patched)
        and isListed(patched, job.file) and quibaux.MoveFile(patched, job.ready)
    quibaux.DeleteFile(job.patchPath)
    if isPatched then return "done" end
    quibaux.DeleteFile(patched)
    complain("%s does not apply to %s; the whole file comes next", job.patchPath, job.target)
    failedPatches[job.patch.md5] = true
    return "whole"
end

-- Makes the job's file whole in vers/ and checks that it may be installed. What passed stays there for the next
-- start, when another file fails.
local function prepare(job, folderUrl)
    local url = folderUrl .. job.file.name
    local isReady = isListed(job.ready, job.file)
    if isReady then doneBytes = doneBytes + (job.patch or job.file).size end
    if not isReady and job.patch then
        local outcome = patchInto(job, folderUrl .. job.patch.name)
        if outcome == "failed" then return false end
        isReady = outcome == "done"
        if not isReady then totalBytes = totalBytes + job.file.size end
    end
    if not isReady and not fetch(job.file, job.ready, url) then return false end

    local fault = quibaux.GetInstallFault(job.ready, job.target)
    if not fault then return true end
    complain("%s from %s: %s", job.ready, quoted(url), fault)
    quibaux.DeleteFile(job.ready)
    return false
end

-- The moves of an install and its version are kept here until all are made, so that the start after a kill makes the
-- rest before anything else, with or without a server. A move names, by name alone, a file of vers/ as a download
-- leaves it (its MD5, "-", its name) and the file of update/ that it becomes.
local installPath = quibaux.versDir .. "install.json"

local function keep(path, text)
    local part = path .. ".part"
    local file = io.open(part, "wb")
    if not file then return false end
    local isWritten = file:write(text) ~= nil
    isWritten = file:close() and isWritten
    return isWritten and quibaux.MoveFile(part, path)
end

-- False when a move could not be made, which the program logs. The record goes then too, so that no later start
-- tries it again, and the version stays as it was, so that the next update brings what is missing.
local function finishInstall(record)
    for _, move in ipairs(record.moves) do
        local from, to = quibaux.versDir .. move.from, quibaux.updateDir .. move.to
        if quibaux.GetFileMD5(to) ~= move.md5 and not quibaux.MoveFile(from, to) then
            quibaux.DeleteFile(installPath)
            return false
        end
    end
    quibaux.SetVersion(record.version)
    quibaux.SetVerInfo(record.version)
    quibaux.DeleteFile(installPath)
    return true
end

-- An update whose files are all installed already needs no record: only its version is set.
local function install(version, jobs)
    local record = { version = version, moves = {} }
    for index, job in ipairs(jobs) do
        record.moves[index] = { from = job.readyName, to = job.file.name, md5 = job.file.md5 }
    end
    if #jobs > 0 and not keep(installPath, json.encode(record)) then
        complain("%s cannot be written, so nothing is installed", installPath)
        return false
    end
    return finishInstall(record)
end

local function isList(value)
    if type(value) ~= "table" or #value == 0 then return false end
    local count = 0
    for _ in pairs(value) do count = count + 1 end
    return count == #value
end

-- A value of the list as the log shows it, quoted, and on the one line even when it holds a line break.
local function shown(value)
    if type(value) ~= "string" then return quoted(value) end
    return (string.format("%q", quoted(value)):gsub("\\\n", "\\n"))
end

-- A file system takes names of up to 255 bytes, so no download that this program made has a longer one.
local LONGEST_NAME = 255

-- What is wrong with an install record, if anything. This program writes none without a move.
local function installFault(record)
    if type(record) ~= "table" then return "it is no object" end
    if not isFourNumbers(record.version) then
        return string.format("its version %s is not four numbers with dots between", shown(record.version))
    end
    if not isList(record.moves) then return "its \"moves\" is no list of moves" end
    for index, move in ipairs(record.moves) do
        if type(move) ~= "table" then move = {} end
        if not isPlainName(move.to) or not isSum(move.md5) or move.from ~= move.md5 .. "-" .. move.to
            or #move.from > LONGEST_NAME then
            return string.format("its move %d, from %s to %s, is not one from a download in %s to %s by name", index,
                shown(move.from), shown(move.to), quibaux.versDir, quibaux.updateDir)
        end
    end
end

-- The version that the install of an earlier start left, when it finishes that install. A record that will not do is
-- kept aside and not carried out, and one whose files are gone is dropped: the server's list mends what either left.
local function resumeInstall()
    local text = quibaux.ReadFile(installPath)
    if not text then return nil end
    local record, parseError = json.decode(text)
    local fault = parseError and ("it is not JSON: " .. parseError) or installFault(record)
    if fault then
        local aside = quibaux.KeepAside(installPath)
        if aside then
            complain("%s is kept as %s and not carried out: %s", installPath, aside, fault)
        else
            complain("%s is not carried out, and cannot be kept aside: %s", installPath, fault)
        end
        return nil
    end
    for _, move in ipairs(record.moves) do
        local from = quibaux.versDir .. move.from
        if quibaux.GetFileMD5(quibaux.updateDir .. move.to) ~= move.md5 and quibaux.GetFileMD5(from) ~= move.md5 then
            complain("%s cannot be finished: %s is gone", installPath, from)
            quibaux.DeleteFile(installPath)
            return nil
        end
    end
    return finishInstall(record) and record.version or nil
end

-- False when it failed.
local function update()
    quibaux.SetVerInfo(quibaux.currentVer)
    say("CHECKING", 0)
    local installedVer = resumeInstall() or quibaux.currentVer
    -- The program tells which servers it asked.
    if not quibaux.PingByUDPAddr() then return true end

    local listUrl = quibaux.GetConfig("version")
    if not listUrl or listUrl == "" then
        complain("the configuration has no \"version\" route")
        return true
    end
    local list = fetchList(listUrl)
    if not list then return false end
    if quibaux.GetVersionCompare(list.version, installedVer) <= 0 then return true end

    -- Nothing is installed until every file has arrived and passed its checks, and the version is set last.
    local jobs = planJobs(list)
    say("DOWNLOADING", 0)
    for _, job in ipairs(jobs) do
        if not prepare(job, listUrl:match("^.*/")) then return false end
    end
    return install(list.version, jobs)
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

-- What has arrived stays for the next start. Once the update has ended there is nothing left to skip.
function onDialogButtonClick()
    if isSkipped or exitCode then return end
    isSkipped = true
    if current then
        complain("the update is left for later: %s => %s", quoted(current.url), current.path)
    else
        complain("the update is left for later")
    end
    quibaux.SetAsyncTaskError("skipped")
end
