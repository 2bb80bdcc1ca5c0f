-- wrk: POST /Save with one record, as the game sends it. The key of every answered save is
-- appended to the file named by the first script argument, for the load run.
local record = '{"isInfinityRaid":false,"infinityBadge":0,"infinityTotalDamage":0,"userSwordId":12,'
  .. '"userSwordLv":7,"isBuyNoAd":false,"isBuyPackA":false,"isBuyPackS":false,"isBuyPackZ":false,'
  .. '"isBuySpirit_1":true,"isBuySpirit_2":false,"isBuySpirit_3":false,"isBuySnowman":false,'
  .. '"currentStageId":9,"goldMedal":18446744073709551615,"gem":345,"remainMonsterHp":2500000000,'
  .. '"remainHammeringCount":1234,"potion_01":3,"potion_02":0,"potion_03":1,"potion_04":0,'
  .. '"userSkillID_01Lv":20,"userSkillID_02Lv":15,"userSkillID_03Lv":10,"userSkillID_04Lv":5,'
  .. '"userSkillID_05Lv":3,"userSkillID_06Lv":1,"userSkillID_07Lv":0,"userSkillID_08Lv":0,'
  .. '"creatureLv":4,"currentLvGetMedalInRequireAmount":1000,"creatureHatchingRemainSec":0}'

local function escape(text)
  return (text:gsub("[^%w%-%._~]", function(c) return string.format("%%%02X", string.byte(c)) end))
end

wrk.method = "POST"
wrk.path = "/Save"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "package=com.hammeranvil.game&data=" .. escape(record)

local keys
function init(args)
  if args[1] then
    keys = io.open(args[1], "a")
    keys:setvbuf("line") -- one write per key, so the threads' lines never mix
  end
end

function response(status, headers, body)
  if keys and status == 200 then keys:write(body, "\n") end
end
