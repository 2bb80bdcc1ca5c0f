-- wrk: POST /Load, going round the keys in the file named by the first script argument.
local keys = {}
local next = 0

function init(args)
  for line in io.lines(args[1]) do
    if #line > 0 then keys[#keys + 1] = line end
  end
  next = math.random(#keys)
end

function request()
  next = next % #keys + 1
  return wrk.format("POST", "/Load", {["Content-Type"] = "application/x-www-form-urlencoded"},
                    "package=com.hammeranvil.game&key=" .. keys[next])
end
